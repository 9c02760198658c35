// The tables every window and the command line save: names quoted as RFC 4180 asks, numbers rounded and written with
// the dialect's decimal separator, empty cells, and the byte order mark of the German spreadsheets' dialect.

#include "core/table/Table.h"

#include <QTest>

#include <string>

Q_DECLARE_METATYPE(table::Dialect)
Q_DECLARE_METATYPE(table::Table)

class TableTest : public QObject {
    Q_OBJECT

private slots:
    void written_data();
    void written();
};

void TableTest::written_data()
{
    QTest::addColumn<table::Table>("table");
    QTest::addColumn<table::Dialect>("dialect");
    QTest::addColumn<QByteArray>("expected");
    using table::Dialect;
    using table::Number;
    const table::Table numbers{{"t", "P"}, {{Number{0.5, 2}, Number{1000, 1}}, {Number{-2.675, 2}, table::Cell()}}};
    QTest::newRow("numbers with points") << numbers << Dialect::Comma << QByteArray("t,P\n0.50,1000.0\n-2.67,\n");
    QTest::newRow("numbers with commas") << numbers << Dialect::Semicolon
                                         << QByteArray("\xEF\xBB\xBFt;P\n0,50;1000,0\n-2,67;\n");
    // Halves round to the even neighbour, as printf does in C; 2.675 above lies just below its half in binary.
    QTest::newRow("whole numbers and halves")
        << table::Table{{"n"}, {{Number{50, 0}}, {Number{0.125, 2}}, {Number{1234567.5, 0}}}} << Dialect::Comma
        << QByteArray("n\n50\n0.12\n1234568\n");
    const table::Table names{{"k na początku (średnia, σ)", "a;b", "\"k\"", "zwei\nZeilen"}, {}};
    QTest::newRow("names quoted for commas")
        << names << Dialect::Comma << QByteArray("\"k na początku (średnia, σ)\",a;b,\"\"\"k\"\"\",\"zwei\nZeilen\"\n");
    QTest::newRow("names quoted for semicolons")
        << names << Dialect::Semicolon
        << QByteArray("\xEF\xBB\xBFk na początku (średnia, σ);\"a;b\";\"\"\"k\"\"\";\"zwei\nZeilen\"\n");
    QTest::newRow("an empty row") << table::Table{{"a", "b"}, {{table::Cell(), table::Cell()}}} << Dialect::Comma
                                  << QByteArray("a,b\n,\n");
}

void TableTest::written()
{
    QFETCH(table::Table, table);
    QFETCH(table::Dialect, dialect);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray::fromStdString(table::write(table, dialect)), expected);
}

QTEST_APPLESS_MAIN(TableTest)
#include "TableTest.moc"
