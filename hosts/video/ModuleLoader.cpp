#include "hosts/video/ModuleLoader.h"

#include "core/text/Text.h"
#include "hosts/qt/Look.h"
#include "hosts/video/Output.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace video {

OpenEncoder loadModule()
{
    QString tried;
    const QDir programFolder(QCoreApplication::applicationDirPath());
    for (const QString& folder :
         {programFolder.path(), programFolder.filePath(QStringLiteral(KR_VIDEO_MODULE_FROM_PROGRAM))}) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(ModuleFileName);
        if (!QFileInfo::exists(path))
            continue;
        // The module stays loaded to the end: its encoder threads and FFmpeg's tables live as long as the process.
        if (void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL)) {
            if (void* open = dlsym(module, OpenEncoderSymbol))
                // dlsym hands a function out as a data pointer.
                return reinterpret_cast<OpenEncoder>(open); // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
        }
        tried = QString::fromLocal8Bit(dlerror());
    }
    throw Failure(qt::toQString(text::tr("Das Videomodul %1 fehlt oder lässt sich nicht laden%2"))
                      .arg(QLatin1String(ModuleFileName), tried.isEmpty() ? QStringLiteral(".") : ": " + tried));
}

} // namespace video
