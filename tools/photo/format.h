#pragma once

// The file the photograph is agreed to be: a baseline JFIF 1.02 file at 72 dpi with three 8-bit colour components.
// The generator writes it so, and the checks of the committed picture hold it to it.
namespace photo {

constexpr int kImageWidth = 1041;
constexpr int kImageHeight = 760;
constexpr int kJfifMajor = 1;
constexpr int kJfifMinor = 2;
// JFIF's density unit 1 is dots per inch.
constexpr int kDotsPerInch = 1;
constexpr int kDensity = 72;
constexpr int kComponents = 3;
constexpr int kPrecision = 8;

} // namespace photo
