/*
 * Turns a panel into a link and a link, slug or name back into a state, leaving the grammar and
 * the lookup to StateLinks. Opening a state replays its events through Program::handle.
 */
#include "app/state_link.h"

#include "app/program.h"

namespace lumitrak::app {

QString pageAddress() {
    return QStringLiteral(LUMITRAK_PAGE_ADDRESS);
}

// A panel for which linkOf finds no link gives the bare page address, without '#'.
QString stateLinkAddress(const StateLinks& links, const Panel& panel) {
    const auto link = links.linkOf(panel);
    return link ? pageAddress() + u'#' + QString::fromStdString(links.fragment(*link))
                : pageAddress();
}

std::variant<StateLink, QString> readStateArgument(const StateLinks& links, const QString& text) {
    // Without a '#' the index is -1, so mid(hash + 1) below takes "navest=volno" whole.
    const qsizetype hash = text.indexOf(u'#');
    if (hash >= 0 || text.startsWith(QStringLiteral("navest="))) {
        const auto parsed = links.parse(text.mid(hash + 1).toStdString());
        if (const auto* sentence = std::get_if<std::string>(&parsed)) {
            return QString::fromStdString(*sentence);
        }
        return std::get<StateLink>(parsed);
    }
    if (const auto state = links.find(text.toStdString())) {
        return StateLink{*state, SidePanel::None, false};
    }
    return QString::fromStdString(unknownState(text.toStdString()));
}

void openStateLink(Program& program, const StateLinks& links, const StateLink& link) {
    // The result is ignored: a refused event does not stop those after it.
    for (const UserEvent& event : links.events(link)) {
        program.handle(event);
    }
}

} // namespace lumitrak::app
