// Writes the layout of both windows for the web page, read from the windows themselves:
//   lumitrak-web-export LAYOUT_JSON
// The file describes every component in painting order, nested as the widgets are, with its
// box, texts, faces, colours, where each text's baseline falls, and what assistive
// technologies read; what the windows paint other than text (shapes and lamps lit and dark,
// pictures, bevels, frames, the controls' indicators and frames) is rendered by the same
// widgets at 1, 2 and 3 device pixels per pixel into the sheets of pictures/ beside it
// (web_picture_sheets.h), and the layout names each picture by its number there. The page
// draws only from these, so it keeps no second copy of the coordinates. For the ratios
// after the first the tool runs itself on a screen of that ratio, which only draws:
//   lumitrak-web-export --pictures-at RATIO FOLDER With it come the names of
// the events each control sends, the timers, and the face files the page's faces are cut from: the
// page and the build read them here instead of typing them again. The panel of a session at
// its start comes too, so that the site's build can draw the windows as the page first shows
// them.
#include "app/program.h"
#include "layout/window_layout.h"
#include "signal/lamps.h"
#include "signal/panel_view.h"
#include "signal/session.h"
#include "signal/user_actions.h"
#include "tools/web_picture_sheets.h"
#include "ui/about_window.h"
#include "ui/bevel_widget.h"
#include "ui/controls.h"
#include "ui/font_setup.h"
#include "ui/fonts.h"
#include "ui/layout_builder.h"
#include "ui/links.h"
#include "ui/main_window.h"
#include "ui/panel_group_box.h"
#include "ui/picture_widget.h"
#include "ui/shape_widget.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QStyleOption>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <set>

using namespace lumitrak;
using namespace lumitrak::ui;

namespace {

QString colourName(QColor colour) {
    return colour.name(QColor::HexRgb);
}

QJsonObject boxOf(QRect box) {
    return {{"x", box.x()}, {"y", box.y()}, {"w", box.width()}, {"h", box.height()}};
}

// The faces the windows use, each once, keyed as the page names them.
class FaceTable {
public:
    QString keyOf(const QFont& font) {
        const QString key = QStringLiteral("%1-%2-%3%4")
                                .arg(font.family())
                                .arg(font.pixelSize())
                                .arg(font.weight())
                                .arg(font.underline() ? QStringLiteral("-u") : QString())
                                .replace(u' ', u'_');
        if (!faces_.contains(key)) {
            const QFontMetrics metrics(font);
            faces_.insert(key, QJsonObject{{"family", font.family()},
                                           {"px", font.pixelSize()},
                                           {"weight", font.weight()},
                                           {"underline", font.underline()},
                                           {"ascent", metrics.ascent()},
                                           {"height", metrics.height()}});
        }
        return key;
    }
    const QJsonObject& faces() const { return faces_; }

private:
    QJsonObject faces_;
};

class Exporter {
public:
    explicit Exporter(web::PictureSheets& sheets) : sheets_(sheets) {}

    void name(const QWidget* widget, const QString& id) { ids_[widget] = id; }
    void nameLamp(const QWidget* widget, const QString& id) {
        name(widget, id);
        lamps_.insert(id);
    }
    QString idOf(const QWidget* widget) const {
        const auto found = ids_.find(widget);
        return found == ids_.end() ? QString() : found->second;
    }
    bool hasId(const QString& id) const {
        for (const auto& [widget, named] : ids_) {
            if (named == id) {
                return true;
            }
        }
        return false;
    }

    QJsonObject window(QWidget& window, const QString& id) {
        heard_.clear();
        collectHeard(QAccessible::queryAccessibleInterface(&window));
        QJsonObject json{{"id", id},
                         {"title", window.windowTitle()},
                         {"w", window.width()},
                         {"h", window.height()},
                         {"background", colourName(window.palette().color(QPalette::Window))},
                         {"face", faces_.keyOf(window.font())},
                         {"children", children(window)}};
        return json;
    }

    QJsonObject faces() const { return faces_.faces(); }
    const QStringList& unknown() const { return unknown_; }

private:
    QJsonArray children(QWidget& parent) {
        QJsonArray items;
        for (QObject* object : parent.children()) {
            auto* widget = qobject_cast<QWidget*>(object);
            if (widget == nullptr || widget->isWindow()) {
                continue;
            }
            const QJsonObject item = describe(*widget);
            if (!item.isEmpty()) {
                items.append(item);
            }
        }
        return items;
    }

    QJsonObject describe(QWidget& widget) {
        QJsonObject item{{"box", boxOf(widget.geometry())}};
        const auto named = ids_.find(&widget);
        if (named != ids_.end()) {
            item.insert("id", named->second);
        }
        const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
        // A part is heard when assistive technologies reach it from its window.
        const bool heard = accessible != nullptr && heard_.contains(&widget);
        if (heard && !accessible->text(QAccessible::Name).isEmpty()) {
            item.insert("name", accessible->text(QAccessible::Name));
        }
        if (heard && !accessible->text(QAccessible::Description).isEmpty()) {
            item.insert("description", accessible->text(QAccessible::Description));
        }
        if (!widget.toolTip().isEmpty()) {
            item.insert("toolTip", widget.toolTip());
        }
        if (auto* group = dynamic_cast<PanelGroupBox*>(&widget)) {
            const QFontMetrics metrics(group->font());
            item.insert("kind", "group");
            item.insert("title", group->title());
            item.insert("background", colourName(group->background()));
            item.insert("face", faces_.keyOf(group->font()));
            item.insert("frameTop", group->frameTop());
            item.insert("caption", boxOf(group->captionBox()));
            item.insert("color", colourName(group->palette().color(QPalette::WindowText)));
            item.insert("disabledColor", colourName(group->palette().color(QPalette::Disabled,
                                                                           QPalette::WindowText)));
            item.insert("textX", group->captionBox().left() + PanelGroupBox::kCaptionTextIndent);
            item.insert("baseline", metrics.ascent());
            item.insert("image", groupFrame(*group));
            item.insert("children", children(*group));
        } else if (auto* shape = dynamic_cast<ShapeWidget*>(&widget)) {
            const bool lamp = named != ids_.end() && lamps_.contains(named->second);
            const bool lit = shape->isLit();
            shape->setLit(true);
            item.insert("image", picture(*shape));
            if (lamp) {
                shape->setLit(false);
                item.insert("kind", "lamp");
                item.insert("darkImage", picture(*shape));
            } else {
                item.insert("kind", "shape");
            }
            shape->setLit(lit);
            // The figure itself too, for a drawing at any size (the projector view).
            constexpr const char* kFigures[] = {"rectangle", "roundedRectangle", "circle"};
            item.insert("figure", kFigures[static_cast<int>(shape->figure())]);
            item.insert("fill", colourName(shape->fillColor()));
            if (shape->fillStyle() == Fill::Hatched) {
                item.insert("hatched", true);
            }
            if (!lit && !lamp) {
                item.insert("hidden", true);
            }
        } else if (auto* link = dynamic_cast<LinkLabel*>(&widget)) {
            item.insert("kind", "link");
            text(item, *link, link->text(), link->contentsRect(), link->alignment());
            item.insert("href", accessible != nullptr ? accessible->text(QAccessible::Description)
                                                      : QString());
            if (link->autoFillBackground()) {
                item.insert("background", colourName(link->palette().color(QPalette::Window)));
            }
        } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
            item.insert("kind", "label");
            text(item, *label, label->text(), label->contentsRect(), label->alignment());
            if (label->buddy() != nullptr && ids_.contains(label->buddy())) {
                item.insert("buddy", ids_.at(label->buddy()));
            }
        } else if (dynamic_cast<PictureWidget*>(&widget) != nullptr ||
                   dynamic_cast<BevelWidget*>(&widget) != nullptr ||
                   qobject_cast<QFrame*>(&widget) != nullptr) {
            item.insert("kind", heard ? "picture" : "decoration");
            item.insert("image", picture(widget));
        } else if (auto* radio = qobject_cast<QRadioButton*>(&widget)) {
            selector(item, *radio, QStyle::PE_IndicatorRadioButton, QStyle::SE_RadioButtonIndicator,
                     QStyle::SE_RadioButtonContents);
            item.insert("kind", "radio");
        } else if (auto* box = qobject_cast<QCheckBox*>(&widget)) {
            selector(item, *box, QStyle::PE_IndicatorCheckBox, QStyle::SE_CheckBoxIndicator,
                     QStyle::SE_CheckBoxContents);
            item.insert("kind", "checkbox");
        } else if (auto* list = qobject_cast<QComboBox*>(&widget)) {
            speedList(item, *list);
        } else if (auto* button = qobject_cast<QPushButton*>(&widget)) {
            if (button->isHidden()) {
                return {}; // never shown, never heard
            }
            pushButton(item, *button);
        } else if (heard && accessible->role() == QAccessible::Graphic) {
            item.insert("kind", "area"); // paints nothing, is heard as one picture
        } else if (!heard || accessible->role() == QAccessible::Notification) {
            return {}; // paints nothing and is heard as nothing here
        } else {
            unknown_ << QString::fromLatin1(widget.metaObject()->className());
            return {};
        }
        if (item.value("name") == item.value("text") || item.value("name") == item.value("title") ||
            item.value("kind") == QStringLiteral("shape") ||
            item.value("kind") == QStringLiteral("decoration")) {
            item.remove("name");
        }
        if (!heard) {
            item.insert("heard", false);
        }
        if (widget.isHidden() && !item.contains("hidden")) {
            item.insert("hidden", true);
        }
        return item;
    }

    void collectHeard(QAccessibleInterface* part) {
        if (part == nullptr) {
            return;
        }
        heard_.insert(part->object());
        for (int i = 0; i < part->childCount(); ++i) {
            collectHeard(part->child(i));
        }
    }

    // A text as the widget draws it: its face, colours, and where its first glyph and its
    // baseline fall in the widget.
    void text(QJsonObject& item, const QWidget& widget, const QString& text, QRect area,
              Qt::Alignment alignment) {
        const QFontMetrics metrics(widget.font());
        const QRect drawn =
            widget.style()->itemTextRect(metrics, area, static_cast<int>(alignment), true, text);
        item.insert("text", text);
        item.insert("face", faces_.keyOf(widget.font()));
        item.insert("textX", drawn.x());
        item.insert("baseline", drawn.y() + metrics.ascent());
        item.insert("color",
                    colourName(widget.palette().color(QPalette::Active, QPalette::WindowText)));
        item.insert("disabledColor",
                    colourName(widget.palette().color(QPalette::Disabled, QPalette::WindowText)));
    }

    void selector(QJsonObject& item, QAbstractButton& button, QStyle::PrimitiveElement indicator,
                  QStyle::SubElement indicatorArea, QStyle::SubElement contentsArea) {
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        const QStyle* style = button.style();
        const QRect mark = style->subElementRect(indicatorArea, &option, &button);
        const QRect contents = style->subElementRect(contentsArea, &option, &button);
        item.insert("indicator", boxOf(mark));
        text(item, button, button.text(), contents, Qt::AlignLeft | Qt::AlignVCenter);
        QJsonObject sprites;
        for (const bool enabled : {true, false}) {
            for (const bool checked : {false, true}) {
                QStyleOptionButton look = option;
                look.rect = QRect(QPoint(0, 0), mark.size());
                look.state = QStyle::State_None;
                look.state |= enabled ? QStyle::State_Enabled : QStyle::State_None;
                look.state |= checked ? QStyle::State_On : QStyle::State_Off;
                const bool active = button.window()->isActiveWindow();
                look.state |= active ? QStyle::State_Active : QStyle::State_None;
                // The colours of the state drawn, not of the state the box is in now.
                look.palette.setCurrentColorGroup(!enabled ? QPalette::Disabled
                                                  : active ? QPalette::Active
                                                           : QPalette::Inactive);
                // On the colour beneath, so that the indicator's soft edges blend as drawn.
                const int drawn = sheets_.add(mark.size(), [&](QImage& image) {
                    image.fill(button.palette().color(QPalette::Window));
                    QPainter painter(&image);
                    style->drawPrimitive(indicator, &look, &painter, &button);
                });
                const QString key = QStringLiteral("%1%2").arg(enabled ? "enabled" : "disabled",
                                                               checked ? "Checked" : "");
                sprites.insert(key, pictureNumber(drawn));
            }
        }
        item.insert("sprites", sprites);
    }

    void speedList(QJsonObject& item, QComboBox& list) {
        item.insert("kind", "list");
        QJsonArray items;
        for (int i = 0; i < list.count(); ++i) {
            items.append(list.itemText(i));
        }
        item.insert("items", items);
        QStyleOptionComboBox option;
        option.initFrom(&list);
        option.editable = false;
        const QRect field = list.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, &list);
        // The longest item decides nothing here: each item's text starts at the same place.
        text(item, list, list.itemText(0), field.adjusted(1, 0, -1, 0),
             Qt::AlignLeft | Qt::AlignVCenter);
        item.remove("text");
        item.insert("color",
                    colourName(list.palette().color(QPalette::Active, QPalette::ButtonText)));
        item.insert("disabledColor",
                    colourName(list.palette().color(QPalette::Disabled, QPalette::ButtonText)));
        const int index = list.currentIndex();
        const bool enabled = list.isEnabled();
        QJsonObject sprites;
        {
            const QSignalBlocker quiet(&list);
            list.setCurrentIndex(-1);
            for (const bool on : {true, false}) {
                list.setEnabled(on);
                const QString key = on ? QStringLiteral("enabled") : QStringLiteral("disabled");
                sprites.insert(key, picture(list));
            }
            list.setCurrentIndex(index);
            list.setEnabled(enabled);
        }
        item.insert("sprites", sprites);
    }

    void pushButton(QJsonObject& item, QPushButton& button) {
        item.insert("kind", "button");
        QStyleOptionButton option;
        option.initFrom(&button);
        const QRect contents =
            button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
        text(item, button, button.text(), contents, Qt::AlignCenter);
        item.insert("color",
                    colourName(button.palette().color(QPalette::Active, QPalette::ButtonText)));
        const QString caption = button.text();
        button.setText(QString());
        item.insert("image", picture(button));
        button.setText(caption);
    }

    // The group box's background and frame, with the caption's gap but not its text: the
    // page writes the caption in its own face.
    QJsonValue groupFrame(PanelGroupBox& group) {
        const QPalette palette = group.palette();
        QPalette hidden = palette;
        for (const auto role : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            hidden.setColor(role, QPalette::WindowText, group.background());
        }
        group.setPalette(hidden);
        const QJsonValue saved = picture(group);
        group.setPalette(palette);
        return saved;
    }

    // The widget alone, without its children or anything beneath it, at each ratio.
    QJsonValue picture(QWidget& widget) {
        return pictureNumber(sheets_.add(widget.size(), [&](QImage& image) {
            widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        }));
    }

    // Pictures that look the same (the indicators of all the boxes) are stored once; items
    // name them by their number in the sheets, and a picture that paints nothing by none.
    static QJsonValue pictureNumber(int index) {
        return index < 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(index);
    }

private:
    std::map<const QWidget*, QString> ids_;
    std::set<QString> lamps_;
    FaceTable faces_;
    QStringList unknown_;
    std::set<const QObject*> heard_;
    web::PictureSheets& sheets_;
};

QString eventName(const UserEvent& event) {
    return QString::fromStdString(describe(event));
}

// What each control of the page sends, by the id of its element and the input: "toggle",
// "choose", "clickClosed", "chooseItem" (by the item's index), "click", "close".
QJsonObject controlEvents(const Exporter& exporter, const ui::TForm1& form1,
                          const ui::TForm2& form2, QStringList& unnamed) {
    QJsonObject events;
    const auto add = [&](const QString& id, const QJsonObject& inputs) {
        if (!exporter.hasId(id)) {
            unnamed << id;
        }
        events.insert(id, inputs);
    };
    for (const CheckBoxId box : kAllCheckBoxes) {
        add(QString::fromLatin1(controlName(box)), {{"toggle", eventName(ToggleBox{box})}});
    }
    for (const RadioId radio : kAllRadios) {
        add(QString::fromLatin1(controlName(radio)), {{"choose", eventName(ChooseRadio{radio})}});
    }
    for (const ListId list : kAllLists) {
        QJsonArray items;
        for (int index = 0; index < kSpeedCount; ++index) {
            items.append(eventName(ChooseItem{list, index}));
        }
        add(QString::fromLatin1(controlName(list)),
            {{"clickClosed", eventName(ClickClosedList{list})}, {"chooseItem", items}});
    }
    add(exporter.idOf(form1.Button3), {{"click", eventName(ClickAbout{})}});
    // The About window itself, by the id its layout carries.
    events.insert(QStringLiteral("Form2"), QJsonObject{{"close", eventName(CloseAbout{})}});
    const std::pair<LinkId, const QWidget*> links[] = {
        {LinkId::HomePage, form1.Label8},
        {LinkId::AboutHomePage, form2.Label14},
        {LinkId::Contact, form2.Label6},
    };
    for (const auto& [link, widget] : links) {
        add(exporter.idOf(widget), {{"click", eventName(ClickLink{link})}});
    }
    return events;
}

// The logic's timers, each with the event of its tick.
QJsonArray timers() {
    QJsonArray list;
    for (const TimerId timer : kAllTimers) {
        list.append(
            QJsonObject{{"event", eventName(TimerTick{timer})}, {"ms", timerIntervalMs(timer)}});
    }
    return list;
}

// The panel of a session at its start, as the changes that the page applies to show it: the
// site's build draws the windows in it.
QJsonArray startChanges() {
    Session session;
    return QJsonDocument::fromJson(
               QByteArray::fromStdString(changesJson(changesBetween(nullptr, session.view()))))
        .array();
}

// The group boxes of the signals, the main signal's first.
QJsonArray signalBoxes() {
    QJsonArray boxes;
    for (SignalId signal : {SignalId::Main, SignalId::Distant, SignalId::Repeater}) {
        boxes.append(QString::fromLatin1(groupBoxOf(signal)));
    }
    return boxes;
}

// The weight a face file declares (OpenType's usWeightClass, on the scale of QFont's
// weights), or 0 when it declares none. QRawFont's own weight tells only bold or not.
int declaredWeight(const QRawFont& face) {
    const QByteArray os2 = face.fontTable("OS/2");
    if (os2.size() < 6) {
        return 0;
    }
    return (static_cast<unsigned char>(os2[4]) << 8) | static_cast<unsigned char>(os2[5]);
}

// The windows' font families with the name the page's cuts of them carry (the licence keeps
// the original names for the original files), and the face files they are cut from: each
// of the program's own face files whose family and weight some face of the layout has.
QJsonArray fontFamilies(const ui::Fonts& fonts, const QJsonObject& faces, QStringList& missing) {
    const std::pair<QString, const char*> pageFamilies[] = {
        {fonts.sansSerif(11).family(), "Lumitrak Sans"},
        {fonts.heavy(24).family(), "Lumitrak Heavy"},
    };
    std::set<std::pair<QString, int>> wanted;
    for (const QJsonValue face : faces) {
        wanted.emplace(face[QLatin1String("family")].toString(),
                       face[QLatin1String("weight")].toInt());
    }
    QJsonArray families;
    for (const auto& [family, pageFamily] : pageFamilies) {
        QJsonArray files;
        for (const char* path : ui::kFaceFiles) {
            const QRawFont raw(QString::fromLocal8Bit(path), 12);
            const int weight = declaredWeight(raw);
            if (raw.isValid() && raw.familyName() == family && wanted.erase({family, weight}) > 0) {
                files.append(
                    QJsonObject{{"path", QString::fromLocal8Bit(path)}, {"weight", weight}});
            }
        }
        families.append(QJsonObject{
            {"family", family}, {"pageFamily", QString::fromLatin1(pageFamily)}, {"files", files}});
    }
    for (const auto& [family, weight] : wanted) {
        missing << QStringLiteral("%1 %2").arg(family).arg(weight);
    }
    return families;
}

// Draws the pictures at each ratio after the first, each by a run of this tool on a screen
// of that ratio, into a folder of FOLDER each; gives the folders, or none when a run failed.
std::vector<QString> drawElsewhere(const QTemporaryDir& folder) {
    std::vector<QString> folders;
    for (const int ratio : web::kPictureRatios) {
        if (ratio == web::kPictureRatios[0]) {
            continue;
        }
        const QString drawn = folder.filePath(QString::number(ratio));
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
        run.setProcessEnvironment(environment);
        if (!QDir().mkpath(drawn)) {
            return {};
        }
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--pictures-at"), QString::number(ratio), drawn});
        if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit ||
            run.exitCode() != 0) {
            std::fprintf(stderr, "lumitrak-web-export: the pictures at %dx were not drawn\n",
                         ratio);
            return {};
        }
        folders.push_back(drawn);
    }
    return folders;
}

} // namespace

int main(int argc, char** argv) {
    const bool recording = argc == 4 && std::strcmp(argv[1], "--pictures-at") == 0;
    bool known = recording || argc == 2;
    const int ratio = recording ? QByteArray(argv[2]).toInt(&known) : web::kPictureRatios[0];
    // The screen's ratio, which the application reads as it starts.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(ratio));
    QApplication app(argc, argv);
    if (!known || ratio < 1) {
        std::fputs("usage: lumitrak-web-export LAYOUT_JSON\n", stderr);
        return 2;
    }
    const QTemporaryDir drawn;
    std::vector<QString> elsewhere;
    if (!recording) {
        elsewhere = drawn.isValid() ? drawElsewhere(drawn) : std::vector<QString>();
        if (elsewhere.size() + 1 != web::kPictureRatios.size()) {
            return 1;
        }
    }
    web::PictureSheets sheets =
        recording ? web::PictureSheets::recording(ratio, QString::fromLocal8Bit(argv[3]))
                  : web::PictureSheets(elsewhere);
    const ui::Fonts fonts;
    app::Program program(fonts);
    ui::TForm1& form1 = program.form1;
    ui::TForm2& form2 = program.form2();
    // Laid out wide, so that the side panels have their place; which parts show comes from
    // the signal logic at run time.
    form1.setFixedWidth(WideWidth);
    form2.ensurePolished();
    for (QWidget* widget : form2.findChildren<QWidget*>()) {
        widget->ensurePolished();
        widget->adjustSize();
    }

    Exporter exporter(sheets);
    // The parts the page reaches by id, by the names the windows give them: every control
    // and panel that is ever shown, every lamp, and the painted parts that change or that the
    // page's tests find. The rest of what the windows paint is drawn and needs no name.
    const auto knownToPage = [](const layout::WindowLayout& window, const QString& name,
                                std::initializer_list<const char*> painted) {
        const layout::Component* component = layout::find(window, name.toStdString());
        if (component == nullptr) {
            return false;
        }
        if (layout::isWindowed(component->kind)) {
            return !ui::neverShown(*component);
        }
        return std::any_of(painted.begin(), painted.end(),
                           [&](const char* part) { return name == QLatin1String(part); });
    };
    for (QWidget* widget : form1.findChildren<QWidget*>()) {
        if (knownToPage(layout::mainWindow(), widget->objectName(),
                        {"Label8", "Label6", "mezikruh"})) {
            exporter.name(widget, widget->objectName());
        }
    }
    for (const LampInfo& lamp : kLamps) {
        exporter.nameLamp(form1.lampWidget(lamp.lamp), QString::fromLatin1(lamp.id));
    }
    for (QWidget* widget : form2.findChildren<QWidget*>()) {
        if (knownToPage(layout::aboutWindow(), widget->objectName(),
                        {"Label6", "Label14", "Image1", "Shape4", "Shape7", "Shape13", "Shape17",
                         "Shape23"})) {
            exporter.name(widget, QStringLiteral("Form2-") + widget->objectName());
        }
    }

    // The order Tab goes round the main window's controls.
    QJsonArray tabOrder;
    QWidget* widget = &form1;
    do {
        widget = widget->nextInFocusChain();
        const QString id = exporter.idOf(widget);
        if ((widget->focusPolicy() & Qt::TabFocus) != 0 && !id.isEmpty() &&
            widget->window() == &form1) {
            tabOrder.append(id);
        }
    } while (widget != &form1);

    QJsonObject layout{
        {"windows", QJsonArray{exporter.window(form1, QStringLiteral("Form1")),
                               exporter.window(form2, QStringLiteral("Form2"))}},
        {"faces", exporter.faces()},
        {"narrowWidth", NarrowWidth},
        {"wideWidth", WideWidth},
        {"tabOrder", tabOrder},
    };
    if (!sheets.error().isEmpty()) {
        std::fprintf(stderr, "lumitrak-web-export: %s\n", qPrintable(sheets.error()));
        return 1;
    }
    if (recording) {
        return 0; // the pictures were all this run had to draw
    }
    if (!exporter.unknown().isEmpty()) {
        std::fprintf(stderr, "lumitrak-web-export: components of no known kind: %s\n",
                     qPrintable(exporter.unknown().join(QStringLiteral(", "))));
        return 1;
    }
    QStringList unnamed;
    layout.insert("events", controlEvents(exporter, form1, form2, unnamed));
    if (!unnamed.isEmpty()) {
        std::fprintf(stderr, "lumitrak-web-export: events for parts the layout does not name: %s\n",
                     qPrintable(unnamed.join(QStringLiteral(", "))));
        return 1;
    }
    layout.insert("timers", timers());
    layout.insert("startChanges", startChanges());
    layout.insert("signals", signalBoxes());
    QStringList missing;
    layout.insert("fonts", fontFamilies(fonts, exporter.faces(), missing));
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "lumitrak-web-export: no face file for %s\n",
                     qPrintable(missing.join(QStringLiteral(", "))));
        return 1;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const web::PictureSheets::Written pictures =
        sheets.write(QFileInfo(path).dir().filePath(QStringLiteral("pictures")));
    if (!pictures.error.isEmpty()) {
        std::fprintf(stderr, "lumitrak-web-export: %s\n", qPrintable(pictures.error));
        return 1;
    }
    // Where each picture is in the sheets, in the windows' pixels.
    layout.insert("pictures", pictures.places);
    layout.insert("sheets", pictures.sheets);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(layout).toJson(QJsonDocument::Compact)) < 0 || !file.commit()) {
        std::fprintf(stderr, "lumitrak-web-export: cannot write %s\n", qPrintable(file.fileName()));
        return 1;
    }
    return 0;
}
