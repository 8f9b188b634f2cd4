// An exam's result sheet, in the words learn::examSheet gives it, on paper or in a PDF file,
// and the exam's answers as CSV.
#pragma once

#include "learn/exam.h"
#include "learn/exam_sheet.h"
#include "ui/fonts.h"

#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace lumitrak::ui {

// Draws the sheet of a finished exam on DEVICE, page after page; false when it cannot.
bool paintExamSheet(QPagedPaintDevice& device, const learn::ExamSheet& sheet, const Fonts& fonts);

// Each writes the file whole or leaves it as it was; empty on success, otherwise one Czech
// sentence naming the file and the reason.
QString saveExamSheetPdf(const QString& path, const learn::ExamSheet& sheet, const Fonts& fonts);
QString saveExamCsv(const QString& path, const learn::Exam& exam);

// Asks for a printer and prints the sheet; false when the learner cancelled or it failed.
bool printExamSheet(QWidget* parent, const learn::ExamSheet& sheet, const Fonts& fonts);

} // namespace lumitrak::ui
