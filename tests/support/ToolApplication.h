#pragma once

#include "hosts/qt/FontConfiguration.h"
#include "hosts/qt/Look.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>

// Runs a tool's body in an application that draws the program's windows as the program does: with the program's
// own fonts, chosen before Qt reads any, and its look. Qt takes its own options out of argc and argv first. Returns
// what body returns; an exception it throws is said on a line that starts with the tool's name, and fails.
inline int runDrawingTool(const char* tool, int& argc, char** argv, const std::function<int()>& body)
{
    qt::useOwnFontConfiguration();
    QApplication app(argc, argv);
    qt::applyLook(app);
    try {
        return body();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", tool, error.what());
        return EXIT_FAILURE;
    }
}
