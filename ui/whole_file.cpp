#include "ui/whole_file.h"

#include <QDir>
#include <QSaveFile>

namespace lumitrak::ui {

QString saveWhole(const QString& path, const std::function<bool(QIODevice&)>& write,
                  const QString& writeFailed) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return reasonClause(file.errorString());
    }
    // A write may only fill the buffer, and commit() takes a failed flush for success: on a
    // full disk it would put an empty file in place of the old one. So the flush is checked.
    if (!write(file) || !file.flush()) {
        const QString reason =
            file.error() != QFileDevice::NoError ? file.errorString() : writeFailed;
        file.cancelWriting();
        return reasonClause(reason);
    }
    if (!file.commit()) {
        return reasonClause(file.errorString());
    }
    return {};
}

QString saveWholeOrSay(const QString& what, const QString& path,
                       const std::function<bool(QIODevice&)>& write) {
    const QString reason = saveWhole(path, write, QStringLiteral("PDF nelze vytvořit"));
    if (reason.isEmpty()) {
        return {};
    }
    return QStringLiteral("%1 nelze uložit do souboru „%2“: %3.")
        .arg(what, QDir::toNativeSeparators(path), reason);
}

QString reasonClause(QString reason) {
    while (reason.endsWith(QLatin1Char('.'))) {
        reason.chop(1);
    }
    return reason;
}

} // namespace lumitrak::ui
