// The catalogue as the code reads it: plural forms chosen by each language's rule, a text without a translation
// left in German, and placeholders filled wherever a translation puts them; and numbers as each language writes them.

#include "core/text/Text.h"
#include "core/text/Numbers.h"

#include <QTest>

namespace {

// A text of the video export with a number of frames in it, whose forms differ in every language.
constexpr std::string_view Singular = "%1: %2 s, %3 Bild, %4 MB";
constexpr std::string_view Plural = "%1: %2 s, %3 Bilder, %4 MB";

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

class TextTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { text::choose("de"); }
    void pluralForms_data();
    void pluralForms();
    void untranslatedTextStaysGerman();
    void placeholdersInAnyOrder();
    void numbers_data();
    void numbers();
};

void TextTest::pluralForms_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");

    QTest::newRow("de 1") << "de" << 1 << "%1: %2 s, %3 Bild, %4 MB";
    QTest::newRow("de 0") << "de" << 0 << "%1: %2 s, %3 Bilder, %4 MB";
    QTest::newRow("en 1") << "en" << 1 << "%1: %2 s, %3 frame, %4 MB";
    QTest::newRow("en 2") << "en" << 2 << "%1: %2 s, %3 frames, %4 MB";
    QTest::newRow("tr 1") << "tr" << 1 << "%1: %2 s, %3 kare, %4 MB";
    QTest::newRow("tr 7") << "tr" << 7 << "%1: %2 s, %3 kare, %4 MB";
    // Polish: one, then 2 to 4 but not 12 to 14, then the rest.
    QTest::newRow("pl 1") << "pl" << 1 << "%1: %2 s, %3 klatka, %4 MB";
    QTest::newRow("pl 3") << "pl" << 3 << "%1: %2 s, %3 klatki, %4 MB";
    QTest::newRow("pl 5") << "pl" << 5 << "%1: %2 s, %3 klatek, %4 MB";
    QTest::newRow("pl 12") << "pl" << 12 << "%1: %2 s, %3 klatek, %4 MB";
    QTest::newRow("pl 21") << "pl" << 21 << "%1: %2 s, %3 klatek, %4 MB";
    QTest::newRow("pl 22") << "pl" << 22 << "%1: %2 s, %3 klatki, %4 MB";
    // Ukrainian: ending in 1 but not 11, then ending in 2 to 4 but not 12 to 14, then the rest.
    QTest::newRow("uk 1") << "uk" << 1 << "%1: %2 с, %3 кадр, %4 МБ";
    QTest::newRow("uk 11") << "uk" << 11 << "%1: %2 с, %3 кадрів, %4 МБ";
    QTest::newRow("uk 21") << "uk" << 21 << "%1: %2 с, %3 кадр, %4 МБ";
    QTest::newRow("uk 4") << "uk" << 4 << "%1: %2 с, %3 кадри, %4 МБ";
    QTest::newRow("uk 14") << "uk" << 14 << "%1: %2 с, %3 кадрів, %4 МБ";
    QTest::newRow("uk 0") << "uk" << 0 << "%1: %2 с, %3 кадрів, %4 МБ";
}

void TextTest::pluralForms()
{
    QFETCH(QString, code);
    QFETCH(int, count);
    QFETCH(QString, expected);
    QVERIFY(text::choose(code.toStdString()));
    QCOMPARE(qs(text::trn(Singular, Plural, static_cast<unsigned long>(count))), expected);
}

void TextTest::untranslatedTextStaysGerman()
{
    QVERIFY(text::choose("pl"));
    QCOMPARE(qs(text::tr("Kein Eintrag im Katalog")), QStringLiteral("Kein Eintrag im Katalog"));
    QCOMPARE(qs(text::trc("Zusammenhang", "Start")), QStringLiteral("Start"));
    QCOMPARE(qs(text::trn("%1 Eintrag", "%1 Einträge", 5)), QStringLiteral("%1 Einträge"));
    QCOMPARE(qs(text::tr("")), QString());
    QVERIFY(!text::choose("xx"));
    QCOMPARE(qs(text::language().code), QStringLiteral("pl"));
}

void TextTest::placeholdersInAnyOrder()
{
    QCOMPARE(QString::fromStdString(text::format("%2 kareden %1", {"5", "300"})), QStringLiteral("300 kareden 5"));
    QCOMPARE(QString::fromStdString(text::format("%1 %% %3", {"a", "b"})), QStringLiteral("a %% %3"));
}

void TextTest::numbers_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("megabytes");
    QTest::addColumn<QString>("frames");
    QTest::addColumn<QString>("manyFrames");
    QTest::addColumn<QString>("half");
    QTest::addColumn<QString>("slowest");
    QTest::addColumn<QString>("whole");

    // Polish and Ukrainian set thousands apart by a no-break space, Polish only from five digits on.
    const QString nbsp(QChar(0x00A0));
    QTest::newRow("de") << "de"
                        << "0,85"
                        << "1.234,5"
                        << "1.500"
                        << "15.000"
                        << "50 %"
                        << "0,125"
                        << "1";
    QTest::newRow("en") << "en"
                        << "0.85"
                        << "1,234.5"
                        << "1,500"
                        << "15,000"
                        << "50%"
                        << "0.125"
                        << "1";
    QTest::newRow("tr") << "tr"
                        << "0,85"
                        << "1.234,5"
                        << "1.500"
                        << "15.000"
                        << "%50"
                        << "0,125"
                        << "1";
    QTest::newRow("pl") << "pl"
                        << "0,85"
                        << "1234,5"
                        << "1500"
                        << "15" + nbsp + "000"
                        << "50%"
                        << "0,125"
                        << "1";
    QTest::newRow("uk") << "uk"
                        << "0,85"
                        << "1" + nbsp + "234,5"
                        << "1" + nbsp + "500"
                        << "15" + nbsp + "000"
                        << "50%"
                        << "0,125"
                        << "1";
}

// The decimal separator, the thousands and the percent sign with its spacing of each language; decimals rounded to
// their places, or with the zeros at their end dropped.
void TextTest::numbers()
{
    QFETCH(QString, code);
    QVERIFY(text::choose(code.toStdString()));
    QTEST(QString::fromStdString(text::decimal(0.8466, 2)), "factor");
    QTEST(QString::fromStdString(text::decimal(1234.45, 1)), "megabytes");
    QTEST(QString::fromStdString(text::integer(1500)), "frames");
    QTEST(QString::fromStdString(text::integer(15000)), "manyFrames");
    QTEST(QString::fromStdString(text::percent(50)), "half");
    QTEST(QString::fromStdString(text::decimal(0.125, 6, text::Zeros::Drop)), "slowest");
    QTEST(QString::fromStdString(text::decimal(1, 6, text::Zeros::Drop)), "whole");
}

QTEST_MAIN(TextTest)
#include "TextTest.moc"
