// The class report for printing, as an A4 PDF: the learners' scores, the shares for each
// kind of question and each aspect, the pairs confused most and the files left out, as
// tables across as many pages as they need.
#pragma once

#include "learn/class_report.h"
#include "ui/fonts.h"

#include <QString>

class QIODevice;

namespace lumitrak::tools {

bool writeClassReport(QIODevice& out, const learn::Catalog& catalog,
                      const learn::ClassReport& report, const ui::Fonts& fonts);

// Replaced whole or left as it was; empty on success, otherwise one Czech sentence.
QString saveClassReport(const QString& path, const learn::Catalog& catalog,
                        const learn::ClassReport& report, const ui::Fonts& fonts);

} // namespace lumitrak::tools
