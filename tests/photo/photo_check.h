#pragma once

#include "tools/photo/format.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

// Checks shared by the tests of the committed explosion photograph and of
// the generator that paints it.
namespace photocheck {

inline constexpr qsizetype kMinBytes = 60 * 1024;
inline constexpr qsizetype kMaxBytes = 150 * 1024;

// Everything that differs from the agreed format (tools/photo/format.h) and
// size; empty when the file is right.
QStringList formatProblems(const QByteArray& bytes);

// Coarse look of the picture: dark violet-blue sky on top, bright white
// clouds below, a hot fireball in the middle. Empty when it looks right.
QStringList contentProblems(const QImage& image);

} // namespace photocheck
