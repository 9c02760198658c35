// Runs make_explosion the way tools/photo/regenerate.sh does and checks what it writes.
#include "tests/photo/photo_check.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Two minutes per generator run before it counts as hung.
constexpr int kRunTimeoutMs = 120000;

struct Run {
    int exitCode = -1;
    QByteArray errors;
};

// A run that times out returns the default Run, exit code -1 with no stderr. A crash also reports
// -1, so tests requiring a code above zero accept only a deliberate failure exit.
Run runGenerator(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(KR_GENERATOR), arguments);
    if (!process.waitForFinished(kRunTimeoutMs))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardError()};
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class GeneratorTest : public QObject {
    Q_OBJECT

private slots:
    void writesTheSamePictureEveryRun()
    {
        // Output goes under KR_WORK_DIR. The temporary directory and both files are removed when
        // dir goes out of scope.
        QTemporaryDir dir(QStringLiteral(KR_WORK_DIR "/photo-XXXXXX"));
        QVERIFY(dir.isValid());
        const QString first = dir.filePath(QStringLiteral("first.jpg"));
        const QString second = dir.filePath(QStringLiteral("second.jpg"));
        QCOMPARE(runGenerator({first}).exitCode, 0);
        QCOMPARE(runGenerator({second}).exitCode, 0);

        const QByteArray bytes = readAll(first);
        const QStringList format = photocheck::formatProblems(bytes);
        QVERIFY2(format.isEmpty(), qPrintable(format.join(QStringLiteral("; "))));
        const QStringList content
            = photocheck::contentProblems(QImage::fromData(bytes, "JPEG").convertToFormat(QImage::Format_RGB32));
        QVERIFY2(content.isEmpty(), qPrintable(content.join(QStringLiteral("; "))));
        // Byte equality of two separate runs checks that the generator's output depends on nothing
        // that changes between runs.
        QVERIFY2(bytes == readAll(second), "two runs wrote different bytes");
    }

    void failsWithoutAnOutputPath()
    {
        const Run run = runGenerator({});
        QVERIFY(run.exitCode > 0);
        QVERIFY(run.errors.contains("usage"));
    }

    void failsWhenTheFileCannotBeWritten()
    {
        QTemporaryDir dir(QStringLiteral(KR_WORK_DIR "/photo-XXXXXX"));
        QVERIFY(dir.isValid());
        // The parent folder is never created, so writing must fail and leave no partial file
        // behind.
        const QString path = dir.filePath(QStringLiteral("missing-folder/out.jpg"));
        const Run run = runGenerator({path});
        QVERIFY(run.exitCode > 0);
        QVERIFY(run.errors.contains("cannot write"));
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(GeneratorTest)
#include "test_generator.moc"
