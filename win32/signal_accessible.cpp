/*
 * Answers assistive tools for one signal's group box through IAccessible. Child id 0 is the box
 * itself and ids from 1 are its lamps, in the order of the signal's list; lamp, isSelf and known
 * sort the ids for the other methods. The texts and places are read at each call from an
 * AccessibleSignal shared with the window, so changes there show at once. A tool may hold an
 * object longer than the window lives: the shared data stays, and alive tells the methods that
 * need the window to answer RPC_E_DISCONNECTED.
 */
#include "win32/signal_accessible.h"

#include <utility>

namespace lumitrak::win32 {
namespace {

// Lives on the heap and is counted by references: the last Release deletes it.
class SignalAccessible final : public IAccessible {
public:
    SignalAccessible(std::shared_ptr<const AccessibleSignal> signal, Accessibility& libraries)
        : signal_(std::move(signal)), libraries_(libraries) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        // All three interfaces are answered with the same pointer, so that a caller comparing
        // IUnknown pointers finds one object.
        if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(IDispatch)) ||
            IsEqualIID(iid, __uuidof(IAccessible))) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // Kept in a local, as the member is gone once the object has deleted itself.
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    // IDispatch: the object is read through IAccessible alone.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        // Asked before libraries_ is used, here and in text: the object holds it only by
        // reference, and it belongs to the window.
        if (!alive()) {
            return RPC_E_DISCONNECTED;
        }
        *parent = libraries_.standardObject(signal_->box, OBJID_WINDOW);
        return *parent != nullptr ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        *count = static_cast<LONG>(signal_->lamps.size());
        return alive() ? S_OK : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        *object = nullptr;
        // The lamps are simple elements, read through their parent by their child ids.
        return lamp(child) != nullptr ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return text(child, &AccessibleSignal::name, &AccessibleLamp::name, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* value) override {
        *value = nullptr;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return text(child, &AccessibleSignal::description, &AccessibleLamp::description,
                    description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        // Needs no window: the role follows from the child id alone, so it is still answered after
        // the window is gone.
        if (!known(child)) {
            return E_INVALIDARG;
        }
        role->vt = VT_I4;
        role->lVal = isSelf(child) ? ROLE_SYSTEM_GROUPING : ROLE_SYSTEM_GRAPHIC;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!known(child)) {
            return E_INVALIDARG;
        }
        state->vt = VT_I4;
        // A lamp is as visible as its box; whether it is lit is not part of the state. With the
        // window gone, the box reads as invisible.
        state->lVal =
            STATE_SYSTEM_READONLY | (IsWindowVisible(signal_->box) ? 0 : STATE_SYSTEM_INVISIBLE);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override {
        *help = nullptr;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
        *file = nullptr;
        *topic = 0;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override {
        *shortcut = nullptr;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        focus->vt = VT_EMPTY; // neither the box nor a lamp takes the keyboard
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        selection->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR* action) override {
        *action = nullptr;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        if (!alive()) {
            return RPC_E_DISCONNECTED;
        }
        if (!known(child)) {
            return E_INVALIDARG;
        }
        RECT box{};
        if (const AccessibleLamp* one = lamp(child)) {
            box = one->box;
        } else {
            GetClientRect(signal_->box, &box);
        }
        // A lamp's box is kept in the group box's client coordinates, while tools expect the
        // screen's. The rectangle is mapped as its two corners: a lamp from (10, 20) to (30, 40)
        // in a client area at (100, 200) gives left 110, top 220 and a size of 20 by 20.
        MapWindowPoints(signal_->box, nullptr, reinterpret_cast<POINT*>(&box), 2);
        *left = box.left;
        *top = box.top;
        *width = box.right - box.left;
        *height = box.bottom - box.top;
        return S_OK;
    }
    // Moves by child id among the lamps, not by their places on the screen. END stays empty unless
    // there is a lamp to go to.
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        end->vt = VT_EMPTY;
        const LONG count = static_cast<LONG>(signal_->lamps.size());
        LONG to = 0;
        if (isSelf(start) && direction == NAVDIR_FIRSTCHILD) {
            to = 1;
        } else if (isSelf(start) && direction == NAVDIR_LASTCHILD) {
            to = count;
        } else if (lamp(start) != nullptr &&
                   (direction == NAVDIR_NEXT || direction == NAVDIR_PREVIOUS)) {
            to = start.lVal + (direction == NAVDIR_NEXT ? 1 : -1);
        } else {
            // Other directions, and the neighbours of the box itself, lead nowhere; an id that
            // names nothing is an error instead.
            return known(start) ? S_FALSE : E_INVALIDARG;
        }
        // Catches steps off either end: with three lamps, next from 3 gives 4. With none, the
        // first child would be 1 and the last 0, and both are refused.
        if (to < 1 || to > count) {
            return S_FALSE;
        }
        end->vt = VT_I4;
        end->lVal = to;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
        // Set before the early returns, so that they leave no stale answer.
        hit->vt = VT_EMPTY;
        if (!alive()) {
            return RPC_E_DISCONNECTED;
        }
        POINT point{x, y};
        ScreenToClient(signal_->box, &point);
        RECT client;
        GetClientRect(signal_->box, &client);
        if (!PtInRect(&client, point)) {
            return S_FALSE;
        }
        hit->vt = VT_I4;
        // Inside the box but on no lamp, the answer is the box itself.
        hit->lVal = CHILDID_SELF;
        // The search does not stop at a hit, so where lamps overlap the one with the highest id is
        // told.
        for (std::size_t i = 0; i < signal_->lamps.size(); ++i) {
            if (PtInRect(&signal_->lamps[i].box, point)) {
                hit->lVal = static_cast<LONG>(i + 1);
            }
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // The main window's destructor sets the box to null; IsWindow covers the time before that,
    // when the box's window is destroyed but the handle is still stored.
    bool alive() const { return signal_->box != nullptr && IsWindow(signal_->box); }
    static bool isSelf(const VARIANT& child) {
        return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
    }
    // Id 1 is lamps[0]. Null for the box's own id, for a variant that is not VT_I4 and for an id
    // past the end, such as 4 of three lamps.
    const AccessibleLamp* lamp(const VARIANT& child) const {
        if (child.vt != VT_I4 || child.lVal < 1 ||
            static_cast<std::size_t>(child.lVal) > signal_->lamps.size()) {
            return nullptr;
        }
        return &signal_->lamps[static_cast<std::size_t>(child.lVal - 1)];
    }
    bool known(const VARIANT& child) const { return isSelf(child) || lamp(child) != nullptr; }

    // Serves both names and descriptions: OWN is the field read for the box, OFLAMP the one read
    // for a lamp. OUT is null whenever the call fails.
    HRESULT text(const VARIANT& child, std::wstring AccessibleSignal::*own,
                 std::wstring AccessibleLamp::*ofLamp, BSTR* out) const {
        *out = nullptr;
        if (!alive()) {
            return RPC_E_DISCONNECTED;
        }
        const AccessibleLamp* one = lamp(child);
        if (one == nullptr && !isSelf(child)) {
            return E_INVALIDARG;
        }
        *out =
            libraries_.string(one != nullptr ? (one->*ofLamp).c_str() : ((*signal_).*own).c_str());
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    // Starts at one, the reference of whoever made the object.
    ULONG references_ = 1;
    std::shared_ptr<const AccessibleSignal> signal_;
    Accessibility& libraries_;
};

} // namespace

// The caller owns the one reference and must release it, as the main window does once the answer
// to the tool has been made.
IAccessible* makeSignalAccessible(std::shared_ptr<const AccessibleSignal> signal,
                                  Accessibility& libraries) {
    return new SignalAccessible(std::move(signal), libraries);
}

} // namespace lumitrak::win32
