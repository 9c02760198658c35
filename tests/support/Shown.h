#pragma once

#include <QBackingStore>
#include <QCoreApplication>
#include <QImage>
#include <QWidget>

// Lets Qt handle what the last change set off, as its event loop does before the next tick: a change of focus or
// of the active window posts the repaint of a push button only while it is handled.
inline void settle()
{
    constexpr int SettleRounds = 3;
    for (int round = 0; round < SettleRounds; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// What the window shows: the offscreen platform's backing store, an image in device pixels into which Qt painted
// only the regions that the window's changes asked to repaint.
inline QImage shown(QWidget& window)
{
    settle();
    const auto* store = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    return store ? store->convertToFormat(QImage::Format_RGB32) : QImage();
}
