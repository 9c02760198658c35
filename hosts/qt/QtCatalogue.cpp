#include "hosts/qt/QtCatalogue.h"

#include "core/text/Text.h"
#include "hosts/qt/Look.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <string_view>

namespace qt {

namespace {

// The language Qt's own texts are written in, which needs no catalogue.
constexpr std::string_view QtSourceLanguage = "en";

} // namespace

bool installQtCatalogue()
{
    // One translator for the program's life, replaced where the language is chosen again, as a test does.
    static QTranslator* installed = nullptr;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    if (text::language().code == QtSourceLanguage)
        return true;
    auto translator = std::make_unique<QTranslator>();
    // qt_<code> names the catalogues of Qt's modules, qtbase_<code> among them.
    if (!translator->load(QStringLiteral("qt_") + toQString(text::language().code),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    installed = translator.release();
    return QCoreApplication::installTranslator(installed);
}

} // namespace qt
