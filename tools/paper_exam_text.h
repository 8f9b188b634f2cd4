// The paper exam as Markdown, for a terminal or a text editor: the test, each signal read
// as its lamps, and then its answer key.
#pragma once

#include "learn/catalog.h"
#include "learn/exam.h"

#include <string>

namespace lumitrak::tools {

std::string paperExamMarkdown(const learn::Catalog& catalog, const learn::ExamSettings& settings);

} // namespace lumitrak::tools
