#pragma once

#include "core/runtime/Clock.h"
#include "core/runtime/Elements.h"

#include <QString>
#include <QTest>

// A table of where neutrons are at chosen moments: the time on the clock, the shape's name, its Left and Top, and
// whether it shows.
inline void addNeutronColumns()
{
    QTest::addColumn<runtime::Clock::Ms>("time");
    QTest::addColumn<QString>("name");
    QTest::addColumn<float>("left");
    QTest::addColumn<float>("top");
    QTest::addColumn<bool>("visible");
}

// Compares the shape with the current row of such a table.
inline void compareNeutron(const runtime::Shape& shape)
{
    QFETCH(float, left);
    QFETCH(float, top);
    QFETCH(bool, visible);
    QCOMPARE(shape.Left.get(), left);
    QCOMPARE(shape.Top.get(), top);
    QCOMPARE(shape.Visible.get(), visible);
}
