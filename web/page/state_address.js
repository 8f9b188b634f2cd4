// The address of a state: #navest=SLUG (&panel=predvest|opakovac) (&modra=1) opens the page in
// that state, reached along its shortest path by the simulator's module, as does an address
// changed by hand; the button copies the link to the state shown. The module reads and
// writes the links; the page only carries them.

const LINK_ADDRESS = /^#navest(=|&|$)/;

export class StateAddress {
  constructor(page, session) {
    this.page = page;
    this.session = session;
    this.notice = document.getElementById("state-notice");
    this.copyButton = document.getElementById("state-copy");
  }

  start() {
    window.addEventListener("hashchange", () => this.route());
    this.copyButton.addEventListener("click", () => this.copy());
    document.getElementById("state-bar").hidden = false;
    this.route();
  }

  route() {
    if (!LINK_ADDRESS.test(location.hash)) {
      return;
    }
    const sentence = this.session.openLink(location.hash.slice(1));
    this.page.forget();
    this.page.refresh();
    this.tell(sentence, sentence !== "");
  }

  // The page's own address with the state's fragment (from the disk, some browsers give the
  // page no origin to write it from).
  address() {
    return `${location.href.replace(/#.*$/, "")}#${this.session.link()}`;
  }

  async copy() {
    const address = this.address();
    try {
      await navigator.clipboard.writeText(address);
      this.tell(`Odkaz na tuto návěst je ve schránce: ${address}`, false);
    } catch {
      this.tell(`Odkaz se nepodařilo zkopírovat, zkopírujte jej sami: ${address}`, true);
    }
    this.notice.dataset.link = address;
  }

  tell(sentence, alarming) {
    this.notice.textContent = sentence;
    this.notice.classList.toggle("state-alarm", alarming);
    this.notice.hidden = sentence === "";
  }
}
