// A stand-in for the desktop's link opener, for the widget tests.
#pragma once

#include <QObject>
#include <QUrl>

#include <vector>

namespace lumitrak::testing {

// Takes the desktop's place for web and e-mail addresses while it lives: remembers what it
// was asked to open, and starts nothing.
class LinkRecorder : public QObject {
    Q_OBJECT
public:
    LinkRecorder();
    ~LinkRecorder() override;

    std::vector<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened.push_back(url); }
};

} // namespace lumitrak::testing
