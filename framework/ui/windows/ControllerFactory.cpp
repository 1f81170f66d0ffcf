/*
 * Finds the controller class that serves an informer and builds it. The first lookup scans the
 * types carrying ControllerForAttribute into one shared list; later lookups and CandidateTypes
 * reuse that list until the reset hook empties it. CreateController picks a type from the list,
 * and Construct then calls the constructor attribute declared on that type.
 */
#include "framework/ui/windows/ControllerFactory.h"

#include <utility>

#include "foundation/core/util/TypeUtil.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/FrameHooks.h"

namespace Corvane::Informers {

namespace {

struct Candidate {
    const Platform::Type* controllerType;
    const Platform::Type* informerType;
};

// listed is kept apart from the list so that a scan which found no types still counts as done and
// is not repeated.
struct Candidates {
    bool listed = false;
    std::vector<Candidate> list;
};

Candidates& ControllerTypes() {
    static Candidates candidates;
    return candidates;
}

// The returned reference points into the shared state, so a reset empties the list under whoever
// still holds it.
const std::vector<Candidate>& ListedCandidates() {
    Candidates& candidates = ControllerTypes();
    if (!candidates.listed) {
        // The static initializer runs once per process, so the hook is added a single time even
        // though the scan runs again after each reset.
        static const bool resetHooked = (Platform::FrameHooks::AddReset([] { ControllerTypes() = {}; }), true);
        static_cast<void>(resetHooked);
        for (const auto& [type, attribute] : Kestrel::TypeUtil::GetTypesWithAttributeStore<ControllerForAttribute>())
            candidates.list.push_back(Candidate{type, &attribute->InformerType()});
        candidates.listed = true;
    }
    return candidates.list;
}

// IInformer does not derive from Platform::Object, so this casts across the object's hierarchy and
// gives null for an informer that is not a Platform::Object.
const Platform::Object* AsObject(const IInformer& informer) { return dynamic_cast<const Platform::Object*>(&informer); }

// As the original printed an informer: "Name (Full.Type)" for an engine object.
std::string InformerText(const IInformer& informer) {
    const Platform::Object* object = AsObject(informer);
    if (object == nullptr) return "an informer";
    const std::string& typeName = object->GetType().FullName();
    if (const auto* engineObject = dynamic_cast<const Platform::EngineObject*>(object))
        return engineObject->name() + " (" + typeName + ")";
    return typeName;
}

}  // namespace

ControllerForAttribute::ControllerForAttribute(const Platform::Type& informerType) : _informerType(&informerType) {
    if (!Platform::TypeOf<IInformer>().IsAssignableFrom(informerType))
        throw Platform::InvalidOperationException("Informer should implement IInformer interface!");
}

// List order decides, not the closest type: with X serving Base listed before Y serving Derived (a
// Base), a Derived informer gets X. Once a type is chosen, a failure in Construct is thrown on and
// no later candidate is tried.
std::shared_ptr<IController> ControllerFactory::CreateController(IInformer& informer) {
    const Platform::Object* object = AsObject(informer);
    const std::vector<Candidate>& candidates = ListedCandidates();
    for (const Candidate& candidate : candidates)
        if (candidate.informerType->IsInstanceOfType(object)) return Construct(*candidate.controllerType, informer);
    throw Platform::InvalidOperationException("Couldn't find a Controller for a " +
                                              (object != nullptr ? object->GetType().FullName() : std::string("informer")));
}

std::vector<const Platform::Type*> ControllerFactory::CandidateTypes() {
    std::vector<const Platform::Type*> types;
    for (const Candidate& candidate : ListedCandidates()) types.push_back(candidate.controllerType);
    return types;
}

// With several constructor attributes on the type, the first whose parameter type accepts the
// informer is used.
std::shared_ptr<IController> ControllerFactory::Construct(const Platform::Type& controllerType, IInformer& informer) {
    // Constructors are not inherited: only the type's own declaration counts.
    for (const auto& attribute : controllerType.DeclaredAttributes()) {
        const auto* constructor = dynamic_cast<const ControllerConstructorAttribute*>(attribute.get());
        if (constructor != nullptr && constructor->ParameterType().IsInstanceOfType(AsObject(informer)))
            return constructor->Invoke(informer);
    }
    throw Platform::InvalidOperationException("Couldn't create controlelr for " + InformerText(informer) + ". Make sure " +
                                              controllerType.FullName() + " has non-public constructor");
}

}  // namespace Corvane::Informers
