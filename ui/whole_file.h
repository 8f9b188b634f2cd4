// Writing a file whole or not at all: into a temporary file beside it, put in its place only
// once everything was written and flushed, so that a full disk or a failed write leaves the
// old file as it was.
#pragma once

#include <QIODevice>
#include <QString>

#include <functional>

namespace lumitrak::ui {

// Writes PATH through WRITE, which returns false when it could not write everything. The
// system's reason when the file was not replaced, with no closing full stop, or
// WRITEFAILED when the system gives none; empty when it was.
QString saveWhole(const QString& path, const std::function<bool(QIODevice&)>& write,
                  const QString& writeFailed);

// The same, told as one sentence for the user when it failed: "WHAT nelze uložit do souboru
// „PATH“: reason."; empty when the file was written.
QString saveWholeOrSay(const QString& what, const QString& path,
                       const std::function<bool(QIODevice&)>& write);

// A reason to follow a colon inside a sentence: without its closing full stop.
QString reasonClause(QString reason);

} // namespace lumitrak::ui
