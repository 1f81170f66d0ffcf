/*
 * Turns JSON documents into data assets, template trees and scenes. Assets and templates arrive as
 * a Source, which hides whether the text is a file or a bundle entry, while scenes go straight to
 * TreeBuilder. Objects are made first, their fields are filled next and the after-load hooks run
 * last, so references can point forwards or in circles. A document that cannot be used is refused
 * by an exception, which ends in one log line and a null or an untouched scene.
 * InstallContentLoader ties the loaders to Resources by file ending.
 */
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/content/Content.h"
#include "platform/content/FieldReader.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Material.h"
#include "platform/engine/PhysicsLayers.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace Platform::Content {

namespace {

namespace fs = std::filesystem;

// The size is tested before parsing, so an oversized text is never parsed. A parse error becomes a
// refusal at the document's root and is logged like the others; Refuse does not return, which is
// why nothing follows the catch.
Json::Value ParseDocument(std::string_view text, const Diagnostics& diagnostics) {
    if (text.size() > Resources::kMaxContentFileBytes) diagnostics.Refuse(Place(), "the file is larger than 16 MiB");
    try {
        return Json::Parse(text, kMaxDepth);
    } catch (const Exception& failure) {  // JsonException
        diagnostics.Refuse(Place(), failure.Message());
    }
}

// An exception from a hook is logged and goes no further: the object still counts as loaded, and
// the hooks of the other objects still run.
void RunAfterLoad(EngineObject& object) {
    try {
        object.OnAfterLoad();
    } catch (const std::exception& error) {
        Debug::LogException(error, &object);
    }
}

// Builds node trees in two passes, the nodes with their components first and the fields then,
// so that references between the nodes resolve whatever their order. Scene roots are kept
// inactive until Activate, so nothing is awoken before every field is set.
class TreeBuilder {
public:
    TreeBuilder(const Diagnostics& diagnostics, bool inScene, const AssetLookup* assets = nullptr)
        : diagnostics_(diagnostics), header_(diagnostics, nullptr), inScene_(inScene), assets_(assets) {}

    SceneNode& MakeRoot(const Json::Value& j, const Place& place, std::string_view defaultName) {
        return MakeNode(j, place, nullptr, defaultName);
    }

    // A copy of a template as a scene root, under the template's own name.
    void PlaceTemplate(const Json::Value& j, const Place& place) {
        const Place at = place.Member("template");
        const Json::Value& path = Member(j, "template");
        if (!path.is_string()) diagnostics_.Refuse(at, "expected a template path");
        const std::string& text = path.get_ref<const std::string&>();
        if (!IsInsidePath(text)) diagnostics_.Refuse(at, "the path \"" + text + "\" leaves the content folder");
        // The load may read the template's file at this point. A node that is no template is
        // refused like a missing one.
        auto* source = dynamic_cast<SceneNode*>(Resources::Load(text));
        if (source == nullptr || !source->isTemplate()) diagnostics_.Refuse(at, "no template at \"" + text + "\"");

        // The copy is made inactive, so that it is awoken with the rest of the scene.
        const bool active = source->activeSelf();
        source->SetActive(false);
        SceneNode* copy = nullptr;
        // The template is shared by later copies, so its own active flag is put back even when
        // copying throws.
        try {
            copy = &EngineObject::Instantiate(*source);
        } catch (...) {
            source->SetActive(active);
            throw;
        }
        source->SetActive(active);
        copy->SetName(source->name());
        // AddRoot has to come before ApplyHeader, which writes an "active" given by the document
        // into the newest entry of rootActive_. Without one, the copy takes over the template's
        // flag. The copy does not enter nodes_, so Fill neither sets fields nor runs hooks on it.
        AddRoot(*copy, active);
        ApplyHeader(*copy, j, place, true);
        WarnUnknownKeys(j, place, {"template", "name", "active", "layer", "tag", "transform"}, diagnostics_);
    }

    // Sets the recorded fields, then runs the after-load hooks of every component made.
    void Fill(const NodeScope& scope, ChildAssets* children = nullptr) {
        const FieldReader reader(diagnostics_, &scope, assets_, children);
        // children sees the fields of every recorded component before the first one is filled, and
        // adopts once all are filled.
        if (children != nullptr)
            for (const Pending& p : pending_) children->Scan(*p.fields, Place(p.pointer));
        for (const Pending& p : pending_) reader.Fill(*p.component, *p.fields, Place(p.pointer));
        if (children != nullptr) children->Adopt();
        // The hooks wait until the whole tree is filled, so a hook on the first node can read
        // fields of the last. The component count is read anew on each turn, as a hook may change
        // it.
        for (SceneNode* node : nodes_)
            for (int i = 0; i < node->componentCount(); ++i) RunAfterLoad(node->GetComponentAtIndex(i));
    }

    // Goes through the roots in document order. Waking one root may run code that destroys a later
    // one; its Ref then gives null and it is skipped.
    void Activate() {
        for (std::size_t i = 0; i < roots_.size(); ++i)
            if (SceneNode* root = roots_[i].Get()) root->SetActive(rootActive_[i]);
    }

    // Destroys the newest root first. The roots are enough, because MakeNode attaches each child
    // to its parent as soon as it is made and so leaves no loose nodes.
    void Abandon() {
        for (std::size_t i = roots_.size(); i-- > 0;) EngineObject::DestroyImmediate(roots_[i]);
        roots_.clear();
    }

    std::vector<SceneNode*> Roots() const {
        std::vector<SceneNode*> roots;
        for (const Ref<SceneNode>& r : roots_)
            if (SceneNode* root = r.Get()) roots.push_back(root);
        return roots;
    }

private:
    // fields points into the parsed document, which must therefore live until Fill has run. The
    // place is kept as text, since the Place values belong to calls that have returned by then.
    struct Pending {
        Component* component;
        const Json::Value* fields;
        std::string pointer;
    };

    // roots_ and rootActive_ grow together, and equal indices belong to the same root. Only scene
    // roots are switched off here; templates are not awoken, so their flag is set directly.
    void AddRoot(SceneNode& node, bool active) {
        roots_.emplace_back(node);
        rootActive_.push_back(active);
        if (inScene_) node.SetActive(false);
    }

    // Calls itself for the children, as deep as the document nests, which kMaxDepth limits. An
    // entry that is no object refuses the whole document, while a wrong name or list costs a
    // warning and the node is still made.
    SceneNode& MakeNode(const Json::Value& j, const Place& place, SceneNode* parent, std::string_view defaultName) {
        if (!j.is_object()) diagnostics_.Refuse(place, "expected a node object");
        std::string name(defaultName);
        if (const Json::Value* given = Find(j, "name")) {
            if (given->is_string()) name = given->get_ref<const std::string&>();
            else diagnostics_.Warn(place.Member("name"), "expected a text; the node keeps the name \"" + name + "\"");
        }
        SceneNode& node = inScene_ ? SceneNode::Create(name) : SceneNode::CreateTemplate(name);
        // The node is attached or recorded before anything else is read, so that Abandon reaches
        // it if a later step refuses. For a root, ApplyHeader also needs the new entry in
        // rootActive_.
        if (parent != nullptr) node.transform().SetParent(&parent->transform(), false);
        else AddRoot(node, true);
        // Parents come before their children in nodes_, and the after-load hooks run in that
        // order.
        nodes_.push_back(&node);
        ApplyHeader(node, j, place, parent == nullptr);

        if (const Json::Value* list = Find(j, "components")) {
            const Place at = place.Member("components");
            if (!list->is_array()) diagnostics_.Warn(at, "expected a list of components; none is made");
            else
                for (std::size_t i = 0; i < list->size(); ++i) AddComponent(node, (*list)[i], at.Item(i));
        }
        if (const Json::Value* list = Find(j, "children")) {
            const Place at = place.Member("children");
            if (!list->is_array()) diagnostics_.Warn(at, "expected a list of nodes; none is made");
            else
                for (std::size_t i = 0; i < list->size(); ++i) MakeNode((*list)[i], at.Item(i), &node, "New Node");
        }
        WarnUnknownKeys(j, place, {"name", "active", "layer", "tag", "transform", "components", "children"}, diagnostics_);
        return node;
    }

    void AddComponent(SceneNode& node, const Json::Value& j, const Place& place) {
        if (!j.is_object()) diagnostics_.Refuse(place, "expected a component object");
        const Type& type =
            FieldReader::MakeableType(Member(j, "type"), place.Member("type"), TypeOf<Component>(), "component", diagnostics_);
        // The component is made now and its fields are put off to Fill, because they may refer to
        // nodes and components that do not exist yet. "enabled" refers to nothing and is set at
        // once.
        Component& component = node.AddComponent(type);
        if (const Json::Value* enabled = Find(j, "enabled")) header_.SetMember(component, "enabled", *enabled, place.Member("enabled"));
        if (const Json::Value* fields = Find(j, "fields")) pending_.push_back({&component, fields, place.Member("fields").Pointer()});
        WarnUnknownKeys(j, place, {"type", "enabled", "fields"}, diagnostics_);
    }

    // name (placed templates), active, layer, tag and transform.
    void ApplyHeader(SceneNode& node, const Json::Value& j, const Place& place, bool root) {
        Any value;
        // Starts value from the node's present setting and returns true when the key is there and
        // could be read. With a missing or unreadable key the setter is skipped. value is shared
        // by the calls, so each result is used before the next read.
        const auto read = [&](const char* key, const Type& type, Any current) {
            const Json::Value* given = Find(j, key);
            value = std::move(current);
            return given != nullptr && header_.Read(type, *given, value, place.Member(key), key);
        };
        if (read("name", TypeOf<std::string>(), Any(node.name()))) node.SetName(value.As<std::string>());
        if (read("active", TypeOf<bool>(), Any(node.activeSelf()))) {
            // A scene root must stay inactive until Activate, so its flag is noted for later: a
            // root with "active": false is simply left off then. Children are set directly, as
            // their inactive root keeps them from waking.
            if (root && inScene_) rootActive_.back() = value.As<bool>();
            else node.SetActive(value.As<bool>());
        }
        // A text is taken as a layer name and anything else goes through the number reader, so
        // both "layer": "Name" and "layer": 3 work.
        if (const Json::Value* name = Find(j, "layer"); name != nullptr && name->is_string()) {
            // A physics layer by name (Settings/PhysicsLayers).
            const std::string given = name->get<std::string>();
            const int layer = PhysicsLayers::Find(given);
            if (layer < 0) diagnostics_.Warn(place.Member("layer"), "no physics layer is named \"" + given + "\"; the node keeps its layer");
            else node.SetLayer(layer);
        } else if (read("layer", TypeOf<int>(), Any(node.layer()))) {
            // A number outside the layer range makes SetLayer throw; it is caught here so that it
            // costs a warning and not the whole document.
            try {
                node.SetLayer(value.As<int>());
            } catch (const ArgumentOutOfRangeException& error) {
                diagnostics_.Warn(place.Member("layer"), error.Message() + "; the node keeps layer 0");
            }
        }
        if (read("tag", TypeOf<std::string>(), Any(node.tag()))) node.SetTag(value.As<std::string>());
        if (const Json::Value* transform = Find(j, "transform")) ApplyTransform(node, *transform, place.Member("transform"));
    }

    // The kind of transform ("type": a registered transform type, such as a rect transform, that
    // takes the plain transform's place), local position, rotation as Euler degrees and scale;
    // other keys are members of the node's transform (the fields of a rect transform).
    void ApplyTransform(SceneNode& node, const Json::Value& j, const Place& place) {
        if (!j.is_object()) {
            diagnostics_.Warn(place, "expected an object; the transform keeps its values");
            return;
        }
        // The kind has to be settled before the reference below is taken, because changing it
        // replaces the node's transform, and before the other keys, which may be members of the
        // new kind.
        if (const Json::Value* kind = Find(j, "type")) SetTransformKind(node, *kind, place.Member("type"));
        Transform& t = node.transform();
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type") continue;
            const Place at = place.Member(key);
            const bool position = key == "position", rotation = key == "rotation", scale = key == "scale";
            if (!position && !rotation && !scale) {
                header_.SetMember(t, key, it.value(), at);
                continue;
            }
            // One path serves the three vectors: the present value is the starting point, and a
            // value that cannot be read leaves it in place and goes on to the next key.
            Any value(position ? t.localPosition() : rotation ? t.localEulerAngles() : t.localScale());
            if (!header_.Read(TypeOf<Vector3>(), it.value(), value, at, key)) continue;
            const Vector3 v = value.As<Vector3>();
            if (position) t.SetLocalPosition(v);
            else if (rotation) t.SetLocalRotation(Quaternion::Euler(v.x, v.y, v.z));
            else t.SetLocalScale(v);
        }
    }

    void SetTransformKind(SceneNode& node, const Json::Value& j, const Place& place) {
        const Type& type = FieldReader::NamedType(j, place, TypeOf<Transform>(), "transform", diagnostics_);
        const Transform& current = node.transform();
        // A transform that already is of the wanted type, or of one derived from it, is left
        // alone; asking for the plain type therefore never changes anything.
        if (type.IsInstanceOfType(&current)) return;
        // Only a plain transform can be replaced. A placed template whose root already has a
        // special kind is refused when the document names an unrelated one.
        if (current.GetType() != TypeOf<Transform>())
            diagnostics_.Refuse(place, "the node's transform is a " + current.GetType().FullName() + ", not a " + type.FullName());
        if (type.IsAbstract() || !type.HasDefaultConstructor())
            diagnostics_.Refuse(place, type.FullName() + " cannot be made by content");
        node.AddComponent(type);  // in the plain transform's place, keeping its pose
    }

    // Held by reference, and assets_ by pointer, so both must outlive the builder.
    const Diagnostics& diagnostics_;
    const FieldReader header_;  // node headers refer to nothing
    const bool inScene_;
    const AssetLookup* assets_;
    std::vector<Ref<SceneNode>> roots_;
    std::vector<bool> rootActive_;
    std::vector<SceneNode*> nodes_;
    std::vector<Pending> pending_;
};

// A kind whose objects do not refer to themselves by path.
template <auto Make>
EngineObject* LoadObject(const fs::path& file, const std::string&) {
    // The resource path is ignored; the parameter is there so that these loaders fit the one
    // function pointer type that InstallContentLoader lists.
    return Make(file);
}

// What a data asset or template is made from: its document, how it reads, what it is called
// unless it says, whom to tell of it once made, and where its asset references look first.
struct Source {
    const Diagnostics& diagnostics;
    // A function and not a finished document, so that reading and parsing happen where refusals
    // are caught.
    std::function<Json::Value()> read;
    std::string defaultName;
    // May be empty, so it is tested before each call.
    std::function<void(EngineObject&)> made;
    const AssetLookup* assets;
    // Under which other files find its inline children.
    std::string path;
};

DataAsset* MakeAsset(const Source& source) {
    const Diagnostics& diagnostics = source.diagnostics;
    // The reading is inside the guard as well, so a bad file ends like a bad field type: one error
    // line and null.
    return MakeGuarded(diagnostics, [&]() -> DataAsset* {
        const Json::Value document = source.read();
        const Place root;
        if (!document.is_object()) diagnostics.Refuse(root, "expected an object");
        const Type& type =
            FieldReader::MakeableType(Member(document, "type"), root.Member("type"), TypeOf<DataAsset>(), "data asset", diagnostics);
        // asset owns the object until the engine adopts it, so a refusal on the way lets go of it.
        // The cast gives null when the type made something that is no data asset.
        std::shared_ptr<DataAsset> asset = std::dynamic_pointer_cast<DataAsset>(type.CreateInstance());
        if (!asset) diagnostics.Refuse(root.Member("type"), type.FullName() + " did not make a data asset");
        asset->SetName(source.defaultName);
        if (const Json::Value* name = Find(document, "name")) {
            if (name->is_string()) asset->SetName(name->get_ref<const std::string&>());
            else diagnostics.Warn(root.Member("name"), "expected a text; the asset is named after its file");
        }
        WarnUnknownKeys(document, root, {"type", "name", "fields"}, diagnostics);
        // Known before its fields: assets that refer to each other find this one.
        if (source.made) source.made(*asset);
        // The inline children are scanned before the fields are filled and adopted afterwards, the
        // same order as in TreeBuilder::Fill.
        ChildAssets children(source.path, diagnostics);
        children.Scan(Member(document, "fields"), root.Member("fields"));
        FieldReader(diagnostics, nullptr, source.assets, &children).Fill(*asset, Member(document, "fields"), root.Member("fields"));
        children.Adopt();
        RunAfterLoad(*asset);
        // The reference is taken first because the move empties asset. The engine gets the object
        // after its hook has run, so it is awoken with its fields complete.
        DataAsset& made = *asset;
        Engine::Adopt(std::move(asset));
        return &made;
    });
}

SceneNode* MakeTemplate(const Source& source) {
    const Diagnostics& diagnostics = source.diagnostics;
    // Declared outside the try so that the handlers can still abandon the tree. The document is
    // gone by then, but Abandon does not touch the recorded field pointers into it.
    TreeBuilder builder(diagnostics, false, source.assets);
    try {
        const Json::Value document = source.read();
        SceneNode& root = builder.MakeRoot(document, Place(), source.defaultName);
        if (source.made) source.made(root);
        ChildAssets children(source.path, diagnostics);
        // References between nodes are resolved from the template's root; a scene passes the list
        // of its roots instead.
        builder.Fill(NodeScope{&root, {}}, &children);
        return &root;
    } catch (const Refusal& refusal) {
        builder.Abandon();
        diagnostics.Log(refusal);
    } catch (const Exception& error) {
        builder.Abandon();
        diagnostics.LogFailure(error);
    }
    return nullptr;
}

}  // namespace

// Without a lookup of its own, a file's asset references go straight to Resources. The callback
// registers the asset under path before its fields are read, so a cycle of files comes back to
// this object.
DataAsset* LoadAsset(const std::filesystem::path& file, const std::string& path) {
    const Diagnostics diagnostics(file.generic_string());
    return MakeAsset({diagnostics, [&] { return ReadDocument(file, diagnostics); }, NameOf(file, kAssetEnding),
                      [&path](EngineObject& asset) { Resources::Register(path, asset); }, nullptr, path});
}

SceneNode* LoadTemplate(const std::filesystem::path& file, const std::string& path) {
    const Diagnostics diagnostics(file.generic_string());
    return MakeTemplate({diagnostics, [&] { return ReadDocument(file, diagnostics); }, NameOf(file, kTemplateEnding),
                         [&path](EngineObject& root) { Resources::Register(path, root); }, nullptr, path});
}

// The document's name also takes the role of the path for its inline children. document is used by
// reference, its text included, so it must stay valid during the call.
DataAsset* LoadAsset(const Document& document) {
    const Diagnostics diagnostics(document.name);
    return MakeAsset({diagnostics, [&] { return ParseDocument(document.text, diagnostics); }, document.objectName, document.made,
                      &document.assets, document.name});
}

SceneNode* LoadTemplate(const Document& document) {
    const Diagnostics diagnostics(document.name);
    return MakeTemplate({diagnostics, [&] { return ParseDocument(document.text, diagnostics); }, document.objectName,
                         document.made, &document.assets, document.name});
}

void BuildScene(const std::filesystem::path& file) {
    const Diagnostics diagnostics(file.generic_string());
    TreeBuilder builder(diagnostics, true);
    try {
        const Json::Value document = ReadDocument(file, diagnostics);
        const Place root;
        if (!document.is_object()) diagnostics.Refuse(root, "expected an object");
        WarnUnknownKeys(document, root, {"roots"}, diagnostics);
        const Json::Value& roots = Member(document, "roots");
        const Place at = root.Member("roots");
        // A missing list is accepted and gives an empty scene, as a null value has size zero;
        // another kind of value is refused.
        if (!roots.is_null() && !roots.is_array()) diagnostics.Refuse(at, "expected a list of roots");
        for (std::size_t i = 0; i < roots.size(); ++i) {
            const Place entry = at.Item(i);
            // The "template" key alone decides how an entry is read. Beside it, "components" or
            // "children" are reported as unknown keys and not built.
            if (Find(roots[i], "template") != nullptr) builder.PlaceTemplate(roots[i], entry);
            else builder.MakeRoot(roots[i], entry, "New Node");
        }
        // Runs after the last root is made, so a field may refer to a node in a later root.
        builder.Fill(NodeScope{nullptr, builder.Roots()});
    } catch (const Refusal& refusal) {
        builder.Abandon();
        diagnostics.Log(refusal);
        return;
    } catch (const Exception& error) {
        builder.Abandon();
        diagnostics.LogFailure(error);
        return;
    }
    // Reached only when the whole scene was built and filled, since both handlers return; a
    // refused scene therefore wakes nothing.
    builder.Activate();
}

void InstallContentLoader() {
    // The lambda picks the file overload of LoadAsset and turns its result into the EngineObject
    // pointer that the kind expects.
    Resources::AddContentKind({std::string(kAssetEnding),
                               [](const fs::path& file, const std::string& path) -> EngineObject* { return LoadAsset(file, path); },
                               {},
                               {}});
    Resources::AddContentKind({std::string(kTemplateEnding),
                               [](const fs::path& file, const std::string& path) -> EngineObject* { return LoadTemplate(file, path); },
                               {},
                               {}});
    // A scene gives no object to return, so the loader slot stays empty and the scene slot after
    // it is filled.
    Resources::AddContentKind({std::string(kSceneEnding), {}, [](const fs::path& file) { BuildScene(file); }, {}});
    using Load = EngineObject* (*)(const fs::path&, const std::string&);
    const std::pair<std::string_view, Load> objects[] = {{kTextureEnding, &LoadObject<&LoadTexture>},
                                                         {kSpriteEnding, &LoadObject<&LoadSprite>},
                                                         {kMaterialEnding, &LoadObject<&LoadMaterial>},
                                                         {kClipEnding, &LoadObject<&LoadAudioClip>}};
    for (const auto& [ending, load] : objects) {
        // Of these four kinds only textures have a settings file beside them: the settings of
        // "Dots.png" are in "Dots.png.json". The others pass an empty ending.
        const std::string settings = ending == kTextureEnding ? std::string(kTextureSettingsEnding) : std::string();
        Resources::AddContentKind({std::string(ending), load, {}, settings});
    }
}

}  // namespace Platform::Content
