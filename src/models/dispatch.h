#pragma once
// The dispatch interface of the model library: every property and the one
// calculate method of a model class are reached by name, in any letter case.
//
// How a model class joins the library (in its own .cpp, at namespace scope):
//
//     class PoolFireClass {
//     public:
//         VbBoolean swbj;           // plain members with their interface types:
//         float DamS = 0;           // float (Single), int (Integer), VbBoolean,
//         float swr = 0;            // double, std::string, Value (Variant)
//         void PoolFireCalculate(); // or `bool ...()`: false reports a failed call
//     };
//
//     namespace {
//     const ModelClassRegistration<PoolFireClass> registration{
//         "PoolFireClass",                              // ProgID "Quarn2.PoolFireClass"
//         {
//             {"swbj", 0x00, &PoolFireClass::swbj},     // name, low dispatch id, member
//             {"DamS", 0x01, &PoolFireClass::DamS},
//             {"swr", 0x0B, &PoolFireClass::swr},
//         },
//         "PoolFireCalculate", &PoolFireClass::PoolFireCalculate};
//     }
//
// A class may add, after its method, members that its calls leave outside the interface
// ({"cloudCutAt", &CpoisonR::cloudCutAt}): the program reads them with Dispatch::callNote.
//
// Members start at 0, an empty text or an empty Variant, so a result read
// before the first call reads that way. The registration makes the class
// creatable by its ProgID and lists it when the library registers itself.
//
// The program side uses only `Dispatch` and `Value`; the templates below are
// the library's.

#include "models/value.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace quarn2 {

//! Dispatch identifiers: properties 0x40030000 plus their low id, the method 0x60030000.
inline constexpr int propertyDispatchBase = 0x40030000;
inline constexpr int methodDispatchId = 0x60030000;

//! The ProgID of a class: this prefix followed by the class name.
inline constexpr std::string_view progIdPrefix = "Quarn2.";

class Dispatch {
public:
    virtual ~Dispatch() = default;

    //! The class name ("leakgasClass").
    virtual std::string_view className() const = 0;
    //! The value of a property, of the property's type; nullopt when there is no such property.
    virtual std::optional<Value> get(std::string_view property) const = 0;
    //! Assigns a property, coercing the value to the property's type (a Variant
    //! property keeps it as given). False when there is no such property or the
    //! value cannot take the property's type; the property is then unchanged.
    virtual bool set(std::string_view property, const Value& value) = 0;
    //! Calls the method. False when there is no such method or the call failed.
    virtual bool invoke(std::string_view method) = 0;
    //! The full dispatch identifier of a member, -1 when there is none.
    virtual int dispatchId(std::string_view member) const = 0;
    //! What the last call of the method tells about itself beside its results, by name in any
    //! letter case (a cloud cut short: where): no member of the interface, so it has no
    //! dispatch identifier and cannot be set. nullopt when the class tells no such thing.
    virtual std::optional<Value> callNote(std::string_view /*name*/) const { return std::nullopt; }
};

// ---- the library's side: declaring a class --------------------------------

template <class Model>
using PropertyMember = std::variant<float Model::*, int Model::*, VbBoolean Model::*, double Model::*,
                                    std::string Model::*, Value Model::*>;

template <class Model>
struct Property {
    std::string_view name;
    int id; //!< low part of the dispatch identifier
    PropertyMember<Model> member;
};

template <class Model>
using CalculateMethod = std::variant<void (Model::*)(), bool (Model::*)()>;

//! A member the class's calls leave for Dispatch::callNote, outside its interface.
template <class Model>
struct CallNote {
    std::string_view name;
    PropertyMember<Model> member;
};

template <class Model>
struct ModelClassDefinition {
    std::string_view className;
    std::vector<Property<Model>> properties;
    std::string_view methodName;
    CalculateMethod<Model> method;
    std::vector<CallNote<Model>> notes;

    const Property<Model>* find(std::string_view name) const
    {
        for (const auto& property : properties)
            if (detail::equalsIgnoringCase(property.name, name))
                return &property;
        return nullptr;
    }
    const CallNote<Model>* findNote(std::string_view name) const
    {
        for (const auto& note : notes)
            if (detail::equalsIgnoringCase(note.name, name))
                return &note;
        return nullptr;
    }
};

using ModelFactory = std::function<std::unique_ptr<Dispatch>()>;

//! Adds a class to the library's catalogue (called by ModelClassRegistration).
void registerModelClass(std::string_view className, ModelFactory factory);
//! A new object of the class whose ProgID is given (any letter case); nullptr when there is none.
std::unique_ptr<Dispatch> createModelObject(std::string_view progId);
//! The ProgIDs of every class of the library, in the order the classes joined.
std::vector<std::string> registeredProgIds();
//! Objects alive now (the library may be unloaded when there are none).
int liveModelObjects();

namespace detail {
void modelObjectCreated();
void modelObjectReleased();
} // namespace detail

template <class Model>
class ModelObject final : public Dispatch {
public:
    explicit ModelObject(const ModelClassDefinition<Model>& definition) : definition_(definition)
    {
        detail::modelObjectCreated();
    }
    ~ModelObject() override { detail::modelObjectReleased(); }
    ModelObject(const ModelObject&) = delete;
    ModelObject& operator=(const ModelObject&) = delete;

    std::string_view className() const override { return definition_.className; }

    std::optional<Value> get(std::string_view name) const override
    {
        const Property<Model>* property = definition_.find(name);
        if (!property)
            return std::nullopt;
        return std::visit([this](auto member) { return Value(model_.*member); }, property->member);
    }

    bool set(std::string_view name, const Value& value) override
    {
        const Property<Model>* property = definition_.find(name);
        if (!property)
            return false;
        return std::visit([this, &value](auto member) { return assign(model_.*member, value); }, property->member);
    }

    bool invoke(std::string_view name) override
    {
        if (!detail::equalsIgnoringCase(name, definition_.methodName))
            return false;
        try {
            return std::visit(
                [this](auto method) {
                    if constexpr (std::is_same_v<decltype((model_.*method)()), bool>)
                        return (model_.*method)();
                    else {
                        (model_.*method)();
                        return true;
                    }
                },
                definition_.method);
        } catch (...) {
            // nothing escapes the library: an unforeseen failure is a failed call
            return false;
        }
    }

    int dispatchId(std::string_view name) const override
    {
        if (detail::equalsIgnoringCase(name, definition_.methodName))
            return methodDispatchId;
        const Property<Model>* property = definition_.find(name);
        return property ? propertyDispatchBase + property->id : -1;
    }

    std::optional<Value> callNote(std::string_view name) const override
    {
        const CallNote<Model>* note = definition_.findNote(name);
        if (!note)
            return std::nullopt;
        return std::visit([this](auto member) { return Value(model_.*member); }, note->member);
    }

    //! The model itself, for the library's own tests.
    Model& model() { return model_; }

private:
    static bool assign(float& target, const Value& v) { return store(target, v.toSingle()); }
    static bool assign(int& target, const Value& v) { return store(target, v.toInteger()); }
    static bool assign(VbBoolean& target, const Value& v) { return store(target, v.toBoolean()); }
    static bool assign(double& target, const Value& v) { return store(target, v.toDouble()); }
    static bool assign(std::string& target, const Value& v)
    {
        target = v.toText();
        return true;
    }
    static bool assign(Value& target, const Value& v)
    {
        target = v;
        return true;
    }
    template <class T>
    static bool store(T& target, const std::optional<T>& converted)
    {
        if (!converted)
            return false;
        target = *converted;
        return true;
    }

    const ModelClassDefinition<Model>& definition_;
    Model model_{};
};

//! Declares a model class and makes it creatable by its ProgID; one static
//! object of this type per class (see the top of this file).
template <class Model>
class ModelClassRegistration {
public:
    //! `notes`: what its calls leave for Dispatch::callNote.
    ModelClassRegistration(std::string_view className, std::initializer_list<Property<Model>> properties,
                           std::string_view methodName, CalculateMethod<Model> method,
                           std::initializer_list<CallNote<Model>> notes = {})
        : definition_{className, properties, methodName, method, notes}
    {
        registerModelClass(className, [this]() -> std::unique_ptr<Dispatch> {
            return std::make_unique<ModelObject<Model>>(definition_);
        });
    }
    ModelClassRegistration(const ModelClassRegistration&) = delete;
    ModelClassRegistration& operator=(const ModelClassRegistration&) = delete;

    const ModelClassDefinition<Model>& definition() const { return definition_; }

private:
    ModelClassDefinition<Model> definition_;
};

} // namespace quarn2
