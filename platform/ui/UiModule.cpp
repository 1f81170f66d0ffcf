/*
 * Hands the UI library's reflected types to the type registry as one module under UiModuleName.
 * RegisterUiModule first looks the name up and, if it is free, builds the list with TypeOf and
 * passes it on in a single call. The includes above the function bring in the declarations of the
 * types it lists.
 */
#include "platform/ui/UiModule.h"

#include <string>

#include "platform/runtime/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/FontAsset.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/SkeletalGraphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBehaviour.h"

namespace Platform {

// In the order of the folder's files, then of the declarations in each file.
void RegisterUiModule() {
    // The guard goes by the name alone and does not compare contents: once a module of this name
    // is found, the list below is not even built. A repeated call therefore changes nothing, and
    // callers need not track whether another one came first.
    if (FindModule(UiModuleName) != nullptr) return;
    // The name is a string_view constant, so a std::string is made from it for the call. The list
    // holds interfaces and base classes beside the components, and a base need not precede what
    // derives from it: ToggleGroup stands before UiBehaviour. A new reflected type needs its own
    // TypeOf entry here and its header among the includes; declaring PLATFORM_CLASS in the class
    // does not add it to this list. Helper types such as VertexBuffer, which carry no
    // PLATFORM_CLASS, are left out.
    RegisterModule(std::string(UiModuleName), {
                                                  TypeOf<Button>(),
                                                  TypeOf<Canvas>(),
                                                  TypeOf<CanvasGroup>(),
                                                  TypeOf<CanvasRenderer>(),
                                                  TypeOf<CanvasScaler>(),
                                                  TypeOf<ContentSizeFitter>(),
                                                  TypeOf<DropdownOption>(),
                                                  TypeOf<Dropdown>(),
                                                  TypeOf<FontAsset>(),
                                                  TypeOf<EventTrigger>(),
                                                  TypeOf<IMeshModifier>(),
                                                  TypeOf<IRaycastFilter>(),
                                                  TypeOf<Graphic>(),
                                                  TypeOf<GraphicRaycaster>(),
                                                  TypeOf<GridLayoutGroup>(),
                                                  TypeOf<ILayoutElement>(),
                                                  TypeOf<ILayoutController>(),
                                                  TypeOf<ILayoutGroup>(),
                                                  TypeOf<ILayoutSelfController>(),
                                                  TypeOf<ILayoutIgnorer>(),
                                                  TypeOf<Image>(),
                                                  TypeOf<InputField>(),
                                                  TypeOf<LayoutElement>(),
                                                  TypeOf<LayoutGroup>(),
                                                  TypeOf<HorizontalOrVerticalLayoutGroup>(),
                                                  TypeOf<HorizontalLayoutGroup>(),
                                                  TypeOf<VerticalLayoutGroup>(),
                                                  TypeOf<RawImage>(),
                                                  TypeOf<RectTransform>(),
                                                  TypeOf<RichTextLabel>(),
                                                  TypeOf<ScrollView>(),
                                                  TypeOf<Selectable>(),
                                                  TypeOf<Shadow>(),
                                                  TypeOf<SkeletalGraphic>(),
                                                  TypeOf<Slider>(),
                                                  TypeOf<Text>(),
                                                  TypeOf<ToggleGroup>(),
                                                  TypeOf<Toggle>(),
                                                  TypeOf<UiBehaviour>(),
                                              });
}

}  // namespace Platform
