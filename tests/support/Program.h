#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// The real program as a test runs it without a window: the one KR_PROGRAM names.
inline QString program()
{
    return QString::fromLocal8Bit(qgetenv("KR_PROGRAM"));
}

struct Result {
    int exitCode;
    QString standardError;
};

// Runs the program to its end, or for two minutes at the most; -1 for a crash.
inline Result runProgram(const QStringList& arguments)
{
    constexpr int LongestMs = 120000;
    QProcess process;
    process.start(program(), arguments);
    process.waitForFinished(LongestMs);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

// Builds the German locale, which writes a comma for the decimal point, from the system's locale sources into folder,
// for LOCPATH; false when it cannot.
inline bool buildGermanLocale(const QString& folder)
{
    return QProcess::execute(QStringLiteral("localedef"),
                             {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                              QStringLiteral("UTF-8"), folder + QStringLiteral("/de_DE.UTF-8")})
        == 0;
}

// A file's text, empty where there is none.
inline QString contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Writes a file whole, as a user's own file the program must keep; false when it cannot.
inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
