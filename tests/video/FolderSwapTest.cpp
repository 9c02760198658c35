/*
 * Checks video::swapFolders on a file system whose first rename function always refuses with
 * EINVAL, so the swap has to manage with plain renames, one of which each row can make fail with
 * ENOSPC. Each row gives the failing call, whether the swap should report success, and what the
 * target and temporary folders should then hold.
 */
#include "hosts/video/FolderSwap.h"

#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace {

// The renames of a file system that cannot exchange two names, whose rename fails at one call, counted from 1.
int failingCall = 0;
// Counts plain renames since the row began. A row with failingCall 0 never matches, because the
// count is raised before it is compared, so every rename goes through.
int calls = 0;

const video::Renames WithoutExchange{
    [](const char*, const char*) {
        errno = EINVAL;
        return -1;
    },
    [](const char* from, const char* to) {
        if (++calls == failingCall) {
            errno = ENOSPC;
            return -1;
        }
        return video::systemRenames().rename(from, to);
    },
};

// A folder holding one file named after what it holds.
void makeFolder(const std::filesystem::path& folder, const char* contents)
{
    std::filesystem::create_directory(folder);
    // The file's name is also its contents, so listing a folder shows which set it holds.
    std::ofstream(folder / contents) << contents;
}

QString contents(const std::filesystem::path& folder)
{
    // A missing folder reads as "gone", which the rows use for a name the swap has left empty.
    if (!std::filesystem::is_directory(folder))
        return QStringLiteral("gone");
    QStringList names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names << QString::fromStdString(entry.path().filename().string());
    return names.join(QLatin1Char(','));
}

} // namespace

class FolderSwapTest : public QObject {
    Q_OBJECT

private slots:
    void withoutExchange_data();
    void withoutExchange();
};

void FolderSwapTest::withoutExchange_data()
{
    QTest::addColumn<int>("failing");
    QTest::addColumn<bool>("swapped");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("temporary");

    QTest::newRow("every rename works") << 0 << true << "new"
                                        << "old";
    QTest::newRow("the old set cannot step aside") << 1 << false << "old"
                                                   << "new";
    QTest::newRow("the new set cannot take its place") << 2 << false << "old"
                                                       << "new";
    // The new set is in place: the swap has succeeded, and the old set goes.
    QTest::newRow("the old set cannot take the temporary name") << 3 << true << "new"
                                                                << "gone";
}

void FolderSwapTest::withoutExchange()
{
    QFETCH(int, failing);
    QFETCH(bool, swapped);
    QFETCH(QString, target);
    QFETCH(QString, temporary);

    const QTemporaryDir folder;
    const std::filesystem::path root = folder.path().toStdString();
    makeFolder(root / ".frames.tmp", "new");
    makeFolder(root / "frames", "old");
    // Both counters are shared by every row, so they are set again before each swap.
    failingCall = failing;
    calls = 0;

    QCOMPARE(video::swapFolders(root / ".frames.tmp", root / "frames", WithoutExchange), swapped);
    QCOMPARE(contents(root / "frames"), target);
    QCOMPARE(contents(root / ".frames.tmp"), temporary);
    // No row, not even a failing one, may leave the intermediate .old folder behind.
    QCOMPARE(contents(root / ".frames.tmp.old"), QStringLiteral("gone"));
}

QTEST_GUILESS_MAIN(FolderSwapTest)
#include "FolderSwapTest.moc"
