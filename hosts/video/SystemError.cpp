/*
 * Turns an errno value into a message in the chosen language: a fixed table covers the errors that
 * writing a video or its pictures meets, and any other number gets a general message that names
 * the number.
 */
#include "hosts/video/SystemError.h"

#include "core/text/Text.h"
#include "hosts/qt/Look.h"

#include <cerrno>
#include <map>
#include <string_view>

namespace video {

QString systemError(int number)
{
    // Built once; N_ only marks the texts, and tr translates them at each lookup, so the language
    // chosen at run time applies.
    static const std::map<int, std::string_view> German{
        {EACCES, N_("Zugriff verweigert")},
        {EPERM, N_("Nicht erlaubt")},
        {ENOENT, N_("Datei oder Ordner nicht gefunden")},
        {ENOTDIR, N_("Kein Ordner")},
        {EISDIR, N_("Ist ein Ordner")},
        {ENOTEMPTY, N_("Ordner nicht leer")},
        {EEXIST, N_("Gibt es schon")},
        {ENOSPC, N_("Kein Platz mehr auf dem Datenträger")},
        {EDQUOT, N_("Speicherkontingent erschöpft")},
        {EFBIG, N_("Datei zu groß")},
        {EROFS, N_("Nur lesbares Dateisystem")},
        {EIO, N_("Ein-/Ausgabefehler")},
        {ENOMEM, N_("Nicht genug Speicher")},
        {ENAMETOOLONG, N_("Name zu lang")},
        {EINVAL, N_("Ungültiges Argument")},
        {EXDEV, N_("Anderes Dateisystem")},
    };
    const auto found = German.find(number);
    return found != German.end() ? qt::toQString(text::tr(found->second))
                                 : qt::toQString(text::tr("Systemfehler %1")).arg(number);
}

QString systemError()
{
    return systemError(errno);
}

} // namespace video
