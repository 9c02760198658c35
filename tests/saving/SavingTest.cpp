// The save dialog as a teacher meets it: in the language the program speaks, with Qt's own words in it too, opening
// in a folder that exists, offering the dialect of German spreadsheets, and saying in that language why a file
// could not be written.

#include "hosts/qt/Saving.h"
#include "core/text/Text.h"
#include "hosts/qt/QtCatalogue.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const runtime::SaveRequest Request{"Serie", {{".csv", table::Table{{"Menge", "k"}, {{table::Number{0.5, 2}}}}}}};

// Opens the save dialog for the request and hands it to inspect, which accepts or rejects it.
void withDialog(const runtime::SaveRequest& request, const std::function<void(QFileDialog&)>& inspect)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("no file dialog");
        seen = true;
        inspect(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    qt::saveWithDialog(nullptr, request);
    QVERIFY(seen);
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class SavingTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void qtSpeaksTheLanguage_data();
    void qtSpeaksTheLanguage();
    void opensInAFolderThatExists();
    void theDialectIsChosenInTheDialog();
    void aFailureIsToldInTheLanguage();
};

void SavingTest::cleanup()
{
    text::choose("de");
    qt::installQtCatalogue();
}

// The buttons Qt labels itself, from Qt's catalogue for the language, as a native speaker reads them.
void SavingTest::qtSpeaksTheLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("de") << "de"
                        << "Speichern"
                        << "Abbrechen";
    QTest::newRow("en") << "en"
                        << "Save"
                        << "Cancel";
    QTest::newRow("tr") << "tr"
                        << "Kaydet"
                        << "İptal";
    QTest::newRow("pl") << "pl"
                        << "Zachowaj"
                        << "Anuluj";
    QTest::newRow("uk") << "uk"
                        << "Зберегти"
                        << "Скасувати";
}

void SavingTest::qtSpeaksTheLanguage()
{
    QFETCH(QString, code);
    QFETCH(QString, save);
    QFETCH(QString, cancel);
    QVERIFY(text::choose(code.toStdString()));
    QVERIFY(qt::installQtCatalogue());
    withDialog(Request, [&](QFileDialog& dialog) {
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Save)->text().remove('&'), save);
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text().remove('&'), cancel);
    });
}

// Without a documents folder the dialog opens in the home folder, where saving works; with one, there.
void SavingTest::opensInAFolderThatExists()
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    QString opened;
    withDialog(Request, [&](QFileDialog& dialog) { opened = dialog.directory().absolutePath(); });
    QCOMPARE(opened, home.path());
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    withDialog(Request, [&](QFileDialog& dialog) { opened = dialog.directory().absolutePath(); });
    QCOMPARE(opened, QDir(home.path()).filePath(QStringLiteral("Documents")));
    qputenv("HOME", oldHome);
}

// The dialog offers each dialect as a choice of file type, the international one first; the one chosen is written.
void SavingTest::theDialectIsChosenInTheDialog()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Tabelle.csv"));
    withDialog(Request, [&](QFileDialog& dialog) {
        QCOMPARE(dialog.nameFilters().size(), 2);
        QVERIFY(dialog.nameFilters().at(1).contains(QStringLiteral("Semikolons")));
        dialog.selectNameFilter(dialog.nameFilters().at(1));
        dialog.selectFile(path);
        static_cast<QDialog&>(dialog).accept();
    });
    QCOMPARE(contents(path), QByteArray("\xEF\xBB\xBFMenge;k\n0,50\n"));
    const QString international = folder.filePath(QStringLiteral("Table.csv"));
    withDialog(Request, [&](QFileDialog& dialog) {
        dialog.selectFile(international);
        static_cast<QDialog&>(dialog).accept();
    });
    QCOMPARE(contents(international), QByteArray("Menge,k\n0.50\n"));
}

// Each reason the program can tell before writing, in the language chosen.
void SavingTest::aFailureIsToldInTheLanguage()
{
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Ordner.csv")));
    QVERIFY(text::choose("en"));
    QCOMPARE(qt::writeFiles(folder.filePath(QStringLiteral("Ordner.csv")), Request),
             QStringLiteral("Cannot write the file %1: Is a folder").arg(folder.filePath("Ordner.csv")));
    QCOMPARE(qt::writeFiles(folder.filePath(QStringLiteral("fehlt/Serie.csv")), Request),
             QStringLiteral("The folder %1 does not exist.").arg(folder.filePath("fehlt")));
}

QTEST_MAIN(SavingTest)
#include "SavingTest.moc"
