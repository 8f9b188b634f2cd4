// The paper exam for a teacher as an A4 PDF: the test, its signals drawn as the chart of
// aspects draws them, and then its answer key. The same seed gives the same questions as
// the exam on screen.
#pragma once

#include "learn/catalog.h"
#include "learn/exam.h"
#include "ui/fonts.h"

#include <QString>

class QIODevice;
class QPainter;
class QPointF;

namespace lumitrak::ui {
class TForm1;
}

namespace lumitrak::tools {

// False when the PDF could not be drawn.
bool writePaperExam(QIODevice& out, const learn::Catalog& catalog,
                    const learn::ExamSettings& settings, const ui::Fonts& fonts);

// Writes the exam to a file, replaced whole or left as it was. Empty on success, otherwise
// one Czech sentence naming the file and the reason.
QString savePaperExam(const QString& path, const learn::Catalog& catalog,
                      const learn::ExamSettings& settings, const ui::Fonts& fonts);

// Outlines where the main signal's lamps are, drawn over a signal whose lamps are all dark
// at AT and SCALE of the chart's size, so that the learner sees where to draw them.
void drawLampOutlines(QPainter& painter, ui::TForm1& form, QPointF at, double scale);

} // namespace lumitrak::tools
