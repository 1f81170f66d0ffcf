/*
 * Small components that adjust a rectangle, or the size a layout element asks for, to another
 * element's size. They share one pattern: Awake or Start looks up the references, Update measures
 * and writes on each frame, and RemapReferences carries the stored references over to a copy.
 * Because the lookup is separate from Update, a change in the hierarchy is not noticed until the
 * lookup runs again. Update returns early when a reference it cannot do without is missing. The
 * grid layout differs: it works inside the engine's two placement passes.
 */
#include "foundation/components/ui/LayoutFitters.h"

#include <algorithm>
#include <cmath>

#include "foundation/components/extensions/Extensions.h"
#include "foundation/core/util/Util.h"
#include "foundation/engine/EngineUtil.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"

namespace Kestrel::Components {

using Corvane::Lib::Extensions::Extensions;
using Platform::RectTransform;
using Platform::Vector2;

namespace {

// A component without a parent gets an empty reference, which the fitters' Update methods take as
// a reason to do nothing.
Platform::Ref<RectTransform> ParentRect(const Platform::Component& component) {
    Platform::Transform* parent = component.transform().parent();
    return Platform::Ref<RectTransform>(parent != nullptr ? Platform::AsRectTransform(*parent) : nullptr);
}

// The rectangle of the nearest node, the component's own included, named name.
Platform::Ref<RectTransform> FindTarget(const Platform::Component& component, const std::string& name) {
    Platform::SceneNode* found = Kestrel::Engine::EngineUtil::FindParent(
        component, [&](Platform::SceneNode& node) { return node.name() == name; });
    return Platform::Ref<RectTransform>(found != nullptr ? Platform::AsRectTransform(found->transform()) : nullptr);
}

// Changes the width part only. The size delta is relative to the anchors, so it equals the width
// only where the anchors are not stretched horizontally.
void SetSizeDeltaX(RectTransform& rect, float x) { rect.SetSizeDelta(Vector2(x, rect.sizeDelta().y)); }

}  // namespace

// Must run before the first Update of the owner, and reads the parent once: a later change of
// parent is not followed.
void RectAndParent::Take(const Platform::UiBehaviour& component) {
    _rectTransform = Platform::Ref<RectTransform>(&component.rectTransform());
    _parentTransform = ParentRect(component);
}

void RectAndParent::Remap(Platform::ReferenceRemap& remap) {
    remap(_rectTransform);
    remap(_parentTransform);
}

// The same object is seen here in two ways: as a component, for a reference that the engine can
// track, and as the layout interface that is measured. The cast gives null for an element that is
// not a component.
LayoutElementRef::LayoutElementRef(Platform::ILayoutElement& element)
    : owner_(dynamic_cast<Platform::Component*>(&element)), element_(&element) {}

// ---- AlignmentSwitcher -------------------------------------------------------------------------

void AlignmentSwitcher::Awake() { _rects.Take(*this); }

void AlignmentSwitcher::Update() {
    RectTransform* rect = _rects._rectTransform.Get();
    const RectTransform* parent = _rects._parentTransform.Get();
    if (rect == nullptr || parent == nullptr) return;
    // The comparison is strict, so a parent exactly as wide as the rectangle takes the first set
    // of values. The check of _mode2 in each branch stands between the comparison and Apply.
    if (Extensions::GetWidth(*parent) > Extensions::GetWidth(*rect)) {
        if (Kestrel::Util::CheckFalse(_mode2)) Apply(*rect, Pivot2, Anchor2, AnchorOffset2, AnchoredPosition2);
    } else if (Kestrel::Util::Check(_mode2)) {
        Apply(*rect, Pivot1, Anchor1, AnchorOffset1, AnchoredPosition1);
    }
}

void AlignmentSwitcher::Apply(RectTransform& rect, Vector2 pivot, AnchorPresets anchor, Vector2 offset,
                              Vector2 anchoredPosition) {
    rect.SetPivot(pivot);
    Kestrel::Engine::RectTransformUtil::SetAnchor(_rects._rectTransform, anchor, offset.x, offset.y);
    // Set last, so that this position stands whatever the anchor change and its offsets did to it.
    rect.SetAnchoredPosition(anchoredPosition);
}

void AlignmentSwitcher::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    _rects.Remap(remap);
}

// ---- ContentSizeFitterSwitcher -----------------------------------------------------------------

void ContentSizeFitterSwitcher::Awake() {
    _rectTransform = Platform::Ref<RectTransform>(&rectTransform());
    _contentSizeFitter = Platform::Ref<Platform::ContentSizeFitter>(GetComponent<Platform::ContentSizeFitter>());
    // Found by name once; renaming or moving nodes afterwards does not change the target.
    _targetTransform = FindTarget(*this, TargetTransformName);
    SetHorizontalOffsets();
}

void ContentSizeFitterSwitcher::Update() {
    const RectTransform* target = _targetTransform.Get();
    if (target == nullptr) return;
    // A target exactly StartWidth wide counts as wide enough and turns the fitter on.
    if (Extensions::GetWidth(*target) >= StartWidth) {
        if (Kestrel::Util::CheckFalse(_isTurnedOn))
            if (Platform::ContentSizeFitter* fitter = _contentSizeFitter.Get()) fitter->SetEnabled(true);
    } else if (Kestrel::Util::Check(_isTurnedOn)) {
        if (Platform::ContentSizeFitter* fitter = _contentSizeFitter.Get()) fitter->SetEnabled(false);
        // The fitter is switched off first, then the offsets replace the width it left behind.
        SetHorizontalOffsets();
    }
}

// Sets the left offset to LeftOffset and the right one to 0, both measured from the anchors, and
// keeps the vertical offsets as they are.
void ContentSizeFitterSwitcher::SetHorizontalOffsets() {
    RectTransform* rect = _rectTransform.Get();
    if (rect == nullptr) return;
    rect->SetOffsetMin(Vector2(LeftOffset, rect->offsetMin().y));
    rect->SetOffsetMax(Vector2(0.0f, rect->offsetMax().y));
}

void ContentSizeFitterSwitcher::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    remap(_rectTransform);
    remap(_targetTransform);
    remap(_contentSizeFitter);
}

// ---- ContentWidthFollower ----------------------------------------------------------------------

void ContentWidthFollower::Awake() {
    _rectTransform = Platform::Ref<RectTransform>(&rectTransform());
    _targetTransform = FindTarget(*this, TargetTransformName);
}

void ContentWidthFollower::Update() {
    const RectTransform* target = _targetTransform.Get();
    RectTransform* rect = _rectTransform.Get();
    if (target == nullptr || rect == nullptr) return;
    // With MaxWidth 500, a target of 620 gives 500 and one of 300 gives 300. It compares size
    // deltas, not measured widths.
    SetSizeDeltaX(*rect, std::min(MaxWidth, target->sizeDelta().x));
}

void ContentWidthFollower::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    remap(_rectTransform);
    remap(_targetTransform);
}

// ---- FlexibleColumnGridLayout ------------------------------------------------------------------

int FlexibleColumnGridLayout::ColumnCount() const {
    const Platform::RectOffset pad = padding();
    const float step = cellSize().x + spacing().x;
    // n columns need n cells but only n - 1 gaps, so one spacing is added to the width before
    // dividing. Width 330, padding 10 + 10, cells of 100 and spacing 10 give 320 / 110 = 2.9,
    // hence 2 columns; three would need 320 of the 310 available.
    const float columns = (rectTransform().rect().width - static_cast<float>(pad.left + pad.right) + spacing().x) / step;
    // A step of 0 or less, or a width that is not finite, gives no count: one column.
    if (!(step > 0.0f) || !std::isfinite(columns)) return 1;
    const float whole = std::floor(columns);
    if (whole < 1.0f) return 1;
    // Converting a float beyond the range of int is undefined, so the limit is tested before the
    // cast.
    return whole >= static_cast<float>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                         : static_cast<int>(whole);
}

// Called at the start of both placement passes, so each one works with the column count for the
// width at that moment.
void FlexibleColumnGridLayout::FitColumns() {
    SetConstraint(Platform::GridConstraint::FixedColumnCount);
    SetConstraintCount(ColumnCount());
}

void FlexibleColumnGridLayout::PlaceHorizontal() {
    FitColumns();
    GridLayoutGroup::PlaceHorizontal();
}

void FlexibleColumnGridLayout::PlaceVertical() {
    FitColumns();
    GridLayoutGroup::PlaceVertical();
}

// ---- LayoutElementPreferedImageSizeFitter ------------------------------------------------------

void LayoutElementPreferedImageSizeFitter::Start() { Find(); }

void LayoutElementPreferedImageSizeFitter::Find() {
    _layoutElement = Platform::Ref<Platform::LayoutElement>(GetComponent<Platform::LayoutElement>());
    _image = Platform::Ref<Platform::Image>(GetComponent<Platform::Image>());
}

void LayoutElementPreferedImageSizeFitter::Update() {
    Platform::LayoutElement* element = _layoutElement.Get();
    const Platform::Image* image = _image.Get();
    if (element == nullptr || image == nullptr) return;
    // The width is only requested through the layout element, while the height is set on the
    // rectangle directly. An image preferring 200 by 100 with scale 0.5 gives a preferred width of
    // 100 and a height of 50.
    element->SetPreferredWidth(image->preferredWidth() * _scale);
    if (RectTransform* rect = Platform::AsRectTransform(transform()))
        Extensions::SetHeight(*rect, image->preferredHeight() * _scale);
}

// Looks the two components up again, which is needed after one of them was added or replaced.
void LayoutElementPreferedImageSizeFitter::Refresh() {
    Platform::Debug::Log("Refresh");
    Find();
}

void LayoutElementPreferedImageSizeFitter::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    remap(_layoutElement);
    remap(_image);
}

// ---- LayoutElementPreferedSizeAnimator ---------------------------------------------------------

void LayoutElementPreferedSizeAnimator::Start() {
    _layoutElement = Platform::Ref<Platform::LayoutElement>(GetComponent<Platform::LayoutElement>());
    _otherElements.clear();
    // Plain layout elements are left out, the target among them. Otherwise the width written in
    // Update would be measured again in the next frame and feed on itself.
    for (Platform::ILayoutElement* element : GetComponentsInChildren<Platform::ILayoutElement>(false))
        if (dynamic_cast<Platform::LayoutElement*>(element) == nullptr) _otherElements.emplace_back(*element);
}

void LayoutElementPreferedSizeAnimator::Update() {
    Platform::LayoutElement* target = _layoutElement.Get();
    if (target == nullptr || _otherElements.empty()) return;
    // A negative ratio is corrected in the field itself, while one above 1 is allowed. With a
    // widest element of 200, a ratio of 0.5 requests 100 and 1.5 requests 300.
    if (_ratio < 0.0f) _ratio = 0.0f;
    float widest = 0.0f;
    for (const LayoutElementRef& ref : _otherElements)
        if (const Platform::ILayoutElement* element = ref.Get()) widest = std::max(widest, element->preferredWidth());
    target->SetPreferredWidth(widest * _ratio);
}

void LayoutElementPreferedSizeAnimator::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    remap(_layoutElement);
    // Elements found in the original's hierarchy are listed again at the copy's start.
    _otherElements.clear();
}

// ---- LayoutElementPreferedSizeFitter -----------------------------------------------------------

void LayoutElementPreferedSizeFitter::Start() { Find(); }

// Takes one element for each direct child and stores the list for Update, so a child added later
// counts only after another call.
void LayoutElementPreferedSizeFitter::Find() {
    _layoutElement = Platform::Ref<Platform::LayoutElement>(GetComponent<Platform::LayoutElement>());
    _horizontalLayoutGroup =
        Platform::Ref<Platform::HorizontalLayoutGroup>(GetComponent<Platform::HorizontalLayoutGroup>());
    _otherElements.clear();
    const Platform::Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i) {
        Platform::ILayoutElement* best = nullptr;
        // The element with the highest layout priority speaks for the child; on a tie the first
        // one found stays, because the comparison is strict.
        for (Platform::ILayoutElement* element : self.GetChild(i).sceneNode().GetComponents<Platform::ILayoutElement>())
            if (best == nullptr || element->layoutPriority() > best->layoutPriority()) best = element;
        // A child with no preferred width at this moment is left out, and so adds no gap to the
        // sum either.
        if (best != nullptr && best->preferredWidth() > 0.0f) _otherElements.emplace_back(*best);
    }
}

void LayoutElementPreferedSizeFitter::Update() {
    Platform::LayoutElement* target = _layoutElement.Get();
    if (target == nullptr || _otherElements.empty()) return;
    float size = 0.0f;
    for (const LayoutElementRef& ref : _otherElements)
        if (const Platform::ILayoutElement* element = ref.Get()) size += element->preferredWidth();
    if (const Platform::HorizontalLayoutGroup* group = _horizontalLayoutGroup.Get()) {
        const Platform::RectOffset pad = group->padding();
        // The list is not empty here, so size() - 1 cannot wrap around. Elements of 50, 60 and 70
        // with padding 10 + 10 and spacing 5 give 180 + 20 + 10 = 210.
        size += static_cast<float>(pad.left + pad.right) +
                group->spacing() * static_cast<float>(_otherElements.size() - 1);
    }
    target->SetPreferredWidth(size);
    // The rectangle is widened as well as the request, so the size also holds where no parent
    // layout reads the layout element.
    if (RectTransform* rect = Platform::AsRectTransform(transform())) Extensions::SetWidth(*rect, size);
}

void LayoutElementPreferedSizeFitter::HHH() {
    Platform::Debug::Log("Refresh");
    Find();
}

void LayoutElementPreferedSizeFitter::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    remap(_layoutElement);
    remap(_horizontalLayoutGroup);
    // The list points at the children of the original; Start fills it from the copy's own.
    _otherElements.clear();
}

// ---- Panels ------------------------------------------------------------------------------------

void LeftPanelFillAreaFitter::Awake() { _rects.Take(*this); }

void LeftPanelFillAreaFitter::Update() {
    RectTransform* rect = _rects._rectTransform.Get();
    const RectTransform* parent = _rects._parentTransform.Get();
    if (rect == nullptr || parent == nullptr) return;
    const float height = Extensions::GetHeight(*rect);
    const float parentWidth = Extensions::GetWidth(*parent);
    // The panel is as wide as it is high, as long as more than MinWidth remains beside it. With
    // height 300 and MinWidth 200, a parent of 600 gives 300, and a parent of 400 gives 400 - 200
    // = 200.
    SetSizeDeltaX(*rect, height + MinWidth < parentWidth ? height : parentWidth - MinWidth);
}

void LeftPanelFillAreaFitter::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    _rects.Remap(remap);
}

void RightPanelMinSizedFitter::Awake() { _rects.Take(*this); }

void RightPanelMinSizedFitter::Update() {
    RectTransform* rect = _rects._rectTransform.Get();
    const RectTransform* parent = _rects._parentTransform.Get();
    if (rect == nullptr || parent == nullptr) return;
    // What is left of the parent beside a square of its full height. With MinWidth 300, a parent
    // of 1000 by 600 gives 400, while one of 800 by 600 leaves 200 and gets 300.
    const float rest = Extensions::GetWidth(*parent) - Extensions::GetHeight(*parent);
    SetSizeDeltaX(*rect, rest > MinWidth ? rest : MinWidth);
}

void RightPanelMinSizedFitter::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    _rects.Remap(remap);
}

void MaxWidthFitter::Awake() { _rectTransform = Platform::Ref<RectTransform>(&rectTransform()); }

// The reference was taken in Awake, so it has to be mapped here along with those of the base
// class.
void MaxWidthFitter::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    remap(_rectTransform);
}

}  // namespace Kestrel::Components
