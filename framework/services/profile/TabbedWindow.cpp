/*
 * Sorts tab widgets into panel groups and switches them by a broadcast tab name. The window
 * controller builds three groups and one signals object; adding a presenter gives it its group
 * first and the signals second. On a broadcast a presenter compares the name with its own and
 * redraws on a change, and a content block asks its group for a copy of its template when first
 * selected. Disposal runs from the window through the groups to the presenters, which unsubscribe
 * before they destroy their blocks.
 */
#include "framework/services/profile/TabbedWindow.h"

#include <utility>

#include "foundation/engine/EngineUtil.h"
#include "platform/engine/EngineObject.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::Playforge::Profile {

// ---- groups --------------------------------------------------------------------------------

WidgetsGroupPresenter::WidgetsGroupPresenter(Platform::RectTransform* panel) { _context.Panel = panel; }

WidgetsGroupPresenter::~WidgetsGroupPresenter() { Dispose(); }

void WidgetsGroupPresenter::Add(std::shared_ptr<IGroupedWidgetPresenter> presenter) {
    Platform::ThrowIfNull(presenter, "presenter");
    _context.Presenters.push_back(presenter);
    presenter->SetWidgetGroup(*this);
}

Platform::SceneNode& WidgetsGroupPresenter::Instantiate(const Platform::SceneNode& blueprint) {
    Platform::RectTransform& panel = _context.Panel.Value();
    return Platform::EngineObject::Instantiate(blueprint, &panel, false);
}

void WidgetsGroupPresenter::Dispose() {
    // Taken out first: a presenter's disposal may reach back into the group.
    std::vector<std::shared_ptr<IGroupedWidgetPresenter>> presenters = std::move(_context.Presenters);
    // A moved-from vector has no promised content, so the list is emptied by hand. Dispose can
    // then run again from the destructor and finds nothing to do.
    _context.Presenters.clear();
    for (const auto& presenter : presenters) presenter->Dispose();
}

WidgetsGroupPresenter& TabbedWindowContext::GetGroupPresenter(bool menu, bool scrollable) const {
    const auto& group = menu ? MenuPresenter : scrollable ? ListPresenter : UnscrollableListPresenter;
    if (!group) throw Platform::InvalidOperationException("The tabbed window has no such group");
    return *group;
}

// ---- presenters ----------------------------------------------------------------------------

TabbedWindowWidgetPresenterBase::~TabbedWindowWidgetPresenterBase() { Unsubscribe(); }

void TabbedWindowWidgetPresenterBase::SetTabbedWindowSignals(std::shared_ptr<TabbedWindowSignals> signals) {
    // The token belongs to the signals held now, so it is given back before Signals is replaced.
    // The listener captures this, which is why the destructor unsubscribes too.
    Unsubscribe();
    Signals = std::move(signals);
    if (Signals) _tabToken = Signals->TabSelected.Add([this](const std::string& tabName) { OnTabSelected(tabName); });
}

void TabbedWindowWidgetPresenterBase::Unsubscribe() {
    if (Signals) Signals->TabSelected.Remove(_tabToken);
    _tabToken = {};
}

void TabbedWindowWidgetPresenterBase::Dispose() {
    // Unsubscribing first keeps a broadcast from redrawing a block that OnDispose is about to
    // destroy. The base destructor can't reach a derived OnDispose, so that step needs this call.
    Unsubscribe();
    OnDispose();
}

void TabbedWindowWidgetPresenterBase::OnTabSelected(const std::string& tabName) {
    const bool selected = tabName == TabName();
    // An empty optional equals neither true nor false, so the first broadcast passes. For a tab
    // "Account", the names "Gifts", "Gifts", "Account" give Redraw(false), nothing, Redraw(true).
    // A Redraw that throws leaves the old state in place.
    if (_tabSelected == selected) return;
    Redraw(selected);
    _tabSelected = selected;
}

TabbedWindowContentWidgetBase::TabbedWindowContentWidgetBase(std::string tabName, Platform::SceneNode& blueprint)
    : _blueprint(&blueprint), _tabName(std::move(tabName)) {}

void TabbedWindowContentWidgetBase::Redraw(bool tabSelected) {
    if (!_sceneNode) {
        if (!tabSelected) return;
        if (GroupPresenter == nullptr) throw Platform::InvalidOperationException("The content block belongs to no group");
        Platform::SceneNode& block = GroupPresenter->Instantiate(_blueprint.Value());
        // Stored before the hook, so an override of OnSceneNodeCreated already finds the block
        // through SceneNode().
        _sceneNode = &block;
        OnSceneNodeCreated(block);
    }
    if (Platform::SceneNode* block = _sceneNode.Get()) block->SetActive(tabSelected);
}

void TabbedWindowContentWidgetBase::OnDispose() {
    if (Platform::SceneNode* block = _sceneNode.Get()) Platform::EngineObject::Destroy(block);
    _sceneNode = nullptr;
}

void TabbedWindowContentWidgetBase::OnSceneNodeCreated(Platform::SceneNode&) {}

// ---- windows -------------------------------------------------------------------------------

TabbedWindowController::TabbedWindowController(TabbedWindowInformer& informer) : WindowController(informer) {
    _context.MenuPresenter = std::make_shared<WidgetsGroupPresenter>(informer.MenuPanel.Get());
    _context.ListPresenter = std::make_shared<WidgetsGroupPresenter>(informer.ContentPanel.Get());
    _context.UnscrollableListPresenter = std::make_shared<WidgetsGroupPresenter>(informer.UnscrollableContentPanel.Get());
    _context.Signals = std::make_shared<TabbedWindowSignals>();
    if (Platform::Button* back = informer.BackButton.Get()) _backToken = back->onClick.AddListener([this] { Close(); });
}

TabbedWindowController::~TabbedWindowController() {
    // The button's listener captures this window, so it is removed while the informer and its
    // button can still be reached.
    if (Informer() != nullptr)
        if (Platform::Button* back = InformerRef().BackButton.Get()) back->onClick.RemoveListener(_backToken);
}

// The group is set before the signals, because a block's first redraw needs its group for the
// copy. Past broadcasts are not replayed: a presenter added after Show gets its first redraw at
// the next one.
void TabbedWindowController::AddPresenter(std::shared_ptr<ITabbedWindowWidgetPresenter> presenter, bool menu, bool scrollable) {
    Platform::ThrowIfNull(presenter, "presenter");
    _context.GetGroupPresenter(menu, scrollable).Add(presenter);
    presenter->SetTabbedWindowSignals(_context.Signals);
}

void TabbedWindowController::Show(const std::string& groupName) { _context.Signals->SendTabSelected(groupName); }

void TabbedWindowController::Dispose() {
    _context.ListPresenter->Dispose();
    _context.UnscrollableListPresenter->Dispose();
    _context.MenuPresenter->Dispose();
}

ProfileWindowController::ProfileWindowController(ProfileWindowInformer& informer) : TabbedWindowController(informer) {
    if (UI::UserIdViewHierarchy* userId = informer.UserIdViewHierarchy.Get())
        _userIdViewController = std::make_unique<Account::UserIdViewController>(*userId);
}

void ProfileWindowController::Show(const std::string& groupName) {
    if (_userIdViewController) _userIdViewController->Show();
    TabbedWindowController::Show(groupName);
}

}  // namespace Corvane::Playforge::Profile
