#include "hosts/web/Handles.h"

#include <QTest>

// The numbers by which the page names the program's windows and buttons: only numbers given out and not yet taken
// back find anything, and none is given out twice.
class HandlesTest : public QObject {
    Q_OBJECT

private slots:
    void onlyGivenHandlesFindTheirItems();
};

void HandlesTest::onlyGivenHandlesFindTheirItems()
{
    web::Handles<int> handles;
    int first = 1;
    int second = 2;
    const int one = handles.add(first);
    const int two = handles.add(second);
    QVERIFY(one != two);
    QCOMPARE(handles.find(one), &first);
    QCOMPARE(handles.find(two), &second);
    for (const int never : {0, -1, two + 1, 1 << 30})
        QCOMPARE(handles.find(never), nullptr);

    handles.remove(one);
    QCOMPARE(handles.find(one), nullptr);
    // A new item never takes the number of one that has gone, so a stale number stays refused.
    const int three = handles.add(first);
    QVERIFY(three != one && three != two);
    QCOMPARE(handles.find(one), nullptr);
    QCOMPARE(handles.find(three), &first);
}

QTEST_GUILESS_MAIN(HandlesTest)
#include "HandlesTest.moc"
