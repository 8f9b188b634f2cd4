// An exam's result sheet: every question, the answer given and the right one, the points,
// the score and whether the exam is passed, as the window lists it, on paper or in a PDF
// file, and as CSV.
#pragma once

#include "learn/catalog.h"
#include "learn/exam.h"
#include "ui/fonts.h"

#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace lumitrak::ui {

// What the sheet says of a question: its prompt, with the signal it showed read by its lamps.
QString examQuestionText(const learn::Question& question);
// "42 z 50 bodů (84 %), potřeba 80 %: zkouška složena."
QString examScoreText(const learn::Exam& exam);

// Draws the sheet of a finished exam on DEVICE, page after page; false when it cannot.
bool paintExamSheet(QPagedPaintDevice& device, const learn::Exam& exam, const Fonts& fonts);

// Each writes the file whole or leaves it as it was; empty on success, otherwise one Czech
// sentence naming the file and the reason.
QString saveExamSheetPdf(const QString& path, const learn::Exam& exam, const Fonts& fonts);
QString saveExamCsv(const QString& path, const learn::Exam& exam);

// Asks for a printer and prints the sheet; false when the learner cancelled or it failed.
bool printExamSheet(QWidget* parent, const learn::Exam& exam, const Fonts& fonts);

} // namespace lumitrak::ui
