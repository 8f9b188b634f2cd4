// The naive peer for the start-up figures: a window with the main window's widgets, texts,
// faces and sizes, written the obvious way, with no care for start-up: the system's font
// configuration, Qt's default style for every control, one plain widget per lamp. Measured,
// like the simulator, with the first-frame library preloaded.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace {

// Sizes are in pixels, like the fixed geometry below, so the text does not grow with the screen's
// DPI setting. The weight comes in as an int and is cast back for setWeight.
QFont face(const char* family, int pixelSize, int weight = QFont::Normal, bool underline = false) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    font.setUnderline(underline);
    return font;
}

// One lamp, bar or housing of the signal: a widget that paints a single shape in a colour fixed
// when it is made.
class Lamp : public QWidget {
public:
    Lamp(QWidget* parent, QRect where, QColor colour, bool round)
        : QWidget(parent), colour_(colour), round_(round) {
        setGeometry(where);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(colour_);
        if (round_) {
            // The shape is one pixel smaller than the widget because the outline is drawn along
            // its far edges: for a lamp 31 wide the right line falls at 30, inside the widget,
            // where at 31 it would be partly cut off.
            painter.drawEllipse(rect().adjusted(0, 0, -1, -1));
        } else {
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

private:
    QColor colour_;
    bool round_;
};

// The font is set before adjustSize(), which measures the text in it; the other way round the
// label would keep the size of the inherited font. The parent owns the label, as it does the
// controls made below.
QLabel* label(QWidget* parent, const char* text, int x, int y, const QFont& font) {
    auto* result = new QLabel(QString::fromUtf8(text), parent);
    result->setFont(font);
    result->move(x, y);
    result->adjustSize();
    return result;
}

// Sets no font, so the box takes the window's regular face. The geometry is relative to the
// parent, which may be a group box.
QCheckBox* checkBox(QWidget* parent, const char* text, QRect where) {
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setGeometry(where);
    return box;
}

QComboBox* speedList(QWidget* parent, QRect where, const QFont& font) {
    auto* list = new QComboBox(parent);
    list->addItems({QStringLiteral("bez omezeni"), QStringLiteral("40 km/h"),
                    QStringLiteral("60 km/h"), QStringLiteral("80 km/h"),
                    QStringLiteral("100 km/h")});
    list->setFont(font);
    list->setGeometry(where);
    return list;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Declared after the application, so it is destroyed first, together with its children: Qt
    // needs the application object for as long as widgets exist.
    QWidget window;
    window.setWindowTitle(QString::fromUtf8("Simulátor rychlostní návěstní soustavy"));
    window.setFixedSize(307, 377);
    const QFont regular = face("Liberation Sans", 11);
    const QFont bold = face("Liberation Sans", 11, QFont::Bold);
    window.setFont(regular);

    label(&window, "Lumitrak", 12, 8, face("Lato", 27, QFont::Black));
    label(&window, "v 5.00", 152, 37, face("Liberation Sans", 10));
    label(&window, "Návěst", 16, 64, face("Liberation Sans", 17, QFont::Bold));
    label(&window, "www.lumitrak.example", 32, 46,
          face("Liberation Sans", 11, QFont::Normal, true));
    label(&window, "Rychlost ...", 16, 128, bold);
    label(&window, "a ...", 128, 148, bold);
    label(&window, "Očekávejte (rychlost) ...", 16, 217, bold);

    checkBox(&window, "Stůj", {16, 88, 38, 17});
    checkBox(&window, "Přivolávací návěst", {16, 104, 130, 17});
    checkBox(&window, "Opakování návěsti ...", {16, 168, 140, 17});
    checkBox(&window, "Výstraha", {16, 185, 80, 17});
    checkBox(&window, "Volno", {16, 201, 60, 17});
    checkBox(&window, "Posun dovolen", {16, 265, 110, 17});
    speedList(&window, {16, 144, 110, 21}, bold);
    speedList(&window, {16, 232, 110, 21}, bold);

    auto* sidePanel = new QGroupBox(&window);
    sidePanel->setGeometry(16, 289, 145, 52);
    // Placed at the top edge of the untitled group box, where a title would stand; in the window's
    // coordinates it starts at 24, 289.
    checkBox(sidePanel, "Zobrazit:", {8, 0, 80, 17});
    // Radio buttons with the same parent exclude each other, so checking this one is enough to
    // settle the pair.
    auto* distant = new QRadioButton(QString::fromUtf8("Samostatnou předvěst"), sidePanel);
    distant->setGeometry(12, 17, 130, 17);
    distant->setChecked(true);
    auto* repeater = new QRadioButton(QString::fromUtf8("Návěstní opakovač"), sidePanel);
    repeater->setGeometry(12, 33, 130, 17);
    auto* about = new QPushButton(QStringLiteral("O programu"), &window);
    about->setFont(bold);
    about->setGeometry(16, 345, 145, 21);

    auto* mainSignal = new QGroupBox(QString::fromUtf8("Hlavní lumitrak"), &window);
    mainSignal->setGeometry(192, 17, 97, 345);
    // The two black housings are made before the lamps because later siblings are stacked above
    // earlier ones; made afterwards, they would cover them.
    new Lamp(mainSignal, {24, 16, 49, 209}, Qt::black, false);
    new Lamp(mainSignal, {24, 230, 49, 28}, Qt::black, false);
    const QColor colours[] = {Qt::darkGreen, Qt::darkYellow, Qt::darkRed, Qt::lightGray,
                              Qt::darkYellow};
    for (int i = 0; i < 5; ++i) {
        // The tops run 24, 64, 104, 144, 184, and the last lamp ends at 217, within the first
        // housing, which ends at 225.
        new Lamp(mainSignal, {33, 24 + 40 * i, 31, 33}, colours[i], true);
    }
    // Each bar is 6 high but starts 5 below the one before, so neighbours overlap by one pixel
    // row: the first covers 236 to 241 and the second starts at 241.
    for (int top : {236, 241, 246}) {
        new Lamp(mainSignal, {28, top, 41, 6}, Qt::darkGreen, false);
    }
    for (int top : {257, 274, 296, 308, 333}) {
        // The parity of the top picks the colour: 257 and 333 are odd and white, while 274, 296
        // and 308 are even and red.
        new Lamp(mainSignal, {42, top, 13, 12}, top % 2 != 0 ? Qt::white : Qt::red, false);
    }
    // The side panels exist from the start, hidden until chosen, as in the simulator.
    auto* distantSignal = new QGroupBox(QString::fromUtf8("Samostatná předvěst"), &window);
    distantSignal->setGeometry(304, 96, 115, 265);
    // A child hidden explicitly stays hidden when the window is shown; without this call, show()
    // below would show it too.
    distantSignal->hide();
    auto* repeaterSignal = new QGroupBox(QString::fromUtf8(" Návěstní opakovač "), &window);
    repeaterSignal->setGeometry(304, 97, 115, 193);
    repeaterSignal->hide();
    // Needs no hide() of its own, since it stays invisible with its hidden parent. The check box
    // below is a child of the window and has to be hidden itself.
    label(repeaterSignal, "Vyžaduje obsluhu TB", 8, 163, face("Liberation Sans", 10));
    checkBox(&window, "Výluka činnosti ...", {312, 294, 103, 13})->hide();

    window.show();
    return QApplication::exec();
}
