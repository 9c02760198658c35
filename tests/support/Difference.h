#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace shots {

// How a picture differs from the one it should equal pixel for pixel, in words naming the first differing pixel
// and the bounds of them all, or nothing when they are the same. The alpha channel and the device-pixel ratio
// are left out; the size counts.
std::optional<QString> difference(const QImage& actual, const QImage& expected, const QString& expectedName);

} // namespace shots
