#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

// The rows of a table of tab-separated values under its line of headings, which must begin with heading.
inline QList<QStringList> tableRows(const QString& path, const QString& heading)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(path));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty() || !lines.front().startsWith(heading))
        qFatal("%s does not begin with %s", qPrintable(path), qPrintable(heading));
    QList<QStringList> rows;
    for (const QString& line : lines.mid(1))
        rows << line.split(QLatin1Char('\t'));
    return rows;
}
