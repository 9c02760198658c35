#pragma once

#include "core/table/Table.h"
#include "reactor/model/Core.h"

#include <span>
#include <string>

namespace reactor {

// The log as a table, a row per sample, with the column names in the reader's language: time in s, power in
// fissions per second, k (empty where there was none), the rods' insertion in per cent and the status line as the
// window shows it.
table::Table logTable(std::span<const Sample> log);

// The name a saved log is offered under, without an ending: what fills the core and where the rods stood at Start,
// in the reader's language.
std::string logFileName(const Setup& setup);

} // namespace reactor
