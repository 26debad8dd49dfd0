// The dispatch layer: members by name in any letter case, coercion on
// assignment, the values read before the first call, the method's result.
#include "models/dispatch.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace quarn2;

namespace {

struct SampleClass {
    float area = 0;
    int count = 0;
    VbBoolean swbj;
    double mass = 0;
    std::string outline;
    Value wind;
    float result = 0;
    // Not registered in the definition, so it is reachable only through model(); setting it makes
    // the next call report failure without touching any result.
    bool failNext = false;
    float lastArea = 0; //!< a note of the call, outside the interface

    bool SampleCalculate()
    {
        if (failNext)
            return false;
        // For example, area 2.5 and count 4 give a result of 10, which the first test reads back
        // through outResult.
        result = area * static_cast<float>(count);
        swbj = vbFalse;
        lastArea = area;
        return true;
    }
};

// Each entry pairs the name that lookup matches with a number and a member. The number becomes the
// low part of the dispatch identifier: 0x00 gives 0x40030000 and 0x07 gives 0x40030007. Registered
// names need not match member names (successMass is mass, FnAS is outline), so the tests exercise
// the registered name. The last list holds call notes, which only callNote reads.
const ModelClassDefinition<SampleClass> sampleDefinition{
    "SampleClass",
    {
        {"area", 0x00, &SampleClass::area},
        {"Count", 0x01, &SampleClass::count},
        {"swbj", 0x02, &SampleClass::swbj},
        {"successMass", 0x03, &SampleClass::mass},
        {"FnAS", 0x04, &SampleClass::outline},
        {"averspeedA", 0x05, &SampleClass::wind},
        {"outResult", 0x07, &SampleClass::result},
    },
    "SampleCalculate",
    &SampleClass::SampleCalculate,
    {{"lastArea", &SampleClass::lastArea}}};

// Its calculate method returns void and always throws, so only the dispatch layer can turn the
// call into a result; its definition has no call notes.
struct ThrowingClass {
    float x = 0;
    void ThrowCalculate() { throw std::runtime_error("unforeseen"); }
};

const ModelClassDefinition<ThrowingClass> throwingDefinition{
    "ThrowingClass", {{"x", 0x00, &ThrowingClass::x}}, "ThrowCalculate", &ThrowingClass::ThrowCalculate, {}};

} // namespace

TEST(Dispatch, MemberNamesResolveInAnyLetterCase)
{
    ModelObject<SampleClass> object(sampleDefinition);
    // ASSERT because the reads below depend on the assignment having been taken; set reports
    // refusal by returning false.
    ASSERT_TRUE(object.set("AREA", 2.5f));
    ASSERT_TRUE(object.set("count", 4));
    EXPECT_FLOAT_EQ(object.model().area, 2.5f);
    EXPECT_EQ(object.get("Area"), Value(2.5f));
    EXPECT_EQ(object.get("aReA"), object.get("area"));

    // The method name is matched without regard to case as well, here all lower and then all
    // upper.
    EXPECT_TRUE(object.invoke("samplecalculate"));
    EXPECT_EQ(object.get("OUTRESULT"), Value(10.0f));
    EXPECT_TRUE(object.invoke("SAMPLECALCULATE"));
}

// A note of the call is read by name in any letter case, after the call that left it; it is no
// member of the interface: no dispatch identifier, not read as a property and never set.
TEST(Dispatch, CallNotesLieOutsideTheInterface)
{
    ModelObject<SampleClass> object(sampleDefinition);
    // Before any call a note reads its member's initial value, 0.
    EXPECT_EQ(object.callNote("lastArea"), Value(0.0f)) << "before the first call";
    ASSERT_TRUE(object.set("area", 2.5f));
    ASSERT_TRUE(object.invoke("SampleCalculate"));
    EXPECT_EQ(object.callNote("LASTAREA"), Value(2.5f));
    EXPECT_FALSE(object.get("lastArea").has_value());
    EXPECT_FALSE(object.set("lastArea", 1.0f));
    EXPECT_EQ(object.dispatchId("lastArea"), -1);
    // Lookup keeps notes and properties apart in both directions.
    EXPECT_FALSE(object.callNote("area").has_value()) << "a property is not a note";
    ModelObject<ThrowingClass> throwing(throwingDefinition);
    EXPECT_FALSE(throwing.callNote("lastArea").has_value()) << "a class without notes";
}

TEST(Dispatch, UnknownMembersAreRefused)
{
    ModelObject<SampleClass> object(sampleDefinition);
    EXPECT_FALSE(object.get("areas").has_value());
    // An empty name matches nothing, whatever the value.
    EXPECT_FALSE(object.set("", 1));
    EXPECT_FALSE(object.invoke("area")) << "a property is not the method";
    EXPECT_FALSE(object.get("SampleCalculate").has_value()) << "the method is not a property";
    EXPECT_FALSE(object.invoke("Calculate"));
}

TEST(Dispatch, ResultsBeforeTheFirstCallReadAsZeroEmptyTextOrEmptyVariant)
{
    ModelObject<SampleClass> object(sampleDefinition);
    EXPECT_EQ(object.get("outResult"), Value(0.0f));
    EXPECT_EQ(object.get("count"), Value(0));
    EXPECT_EQ(object.get("swbj"), Value(vbFalse));
    EXPECT_EQ(object.get("successMass"), Value(0.0));
    EXPECT_EQ(object.get("FnAS"), Value(std::string()));
    ASSERT_TRUE(object.get("averspeedA").has_value());
    // A Variant starts as Empty, which is still a value: get has one, but it is the Empty value.
    EXPECT_TRUE(object.get("averspeedA")->isEmpty());
}

TEST(Dispatch, ValuesReadBackWithThePropertysType)
{
    ModelObject<SampleClass> object(sampleDefinition);
    // The Double is narrowed to the nearest Single, so it compares equal to Value(1.1f) and not to
    // the Double 1.1.
    ASSERT_TRUE(object.set("area", 1.1));   // a Double into a Single
    // 2.5 lies halfway and goes to the even neighbour 2; rounding half up would give 3.
    ASSERT_TRUE(object.set("count", 2.5));  // halves to even
    ASSERT_TRUE(object.set("swbj", 1));     // any non-zero number is True
    ASSERT_TRUE(object.set("successMass", 3));
    ASSERT_TRUE(object.set("FnAS", "0,0|"));
    ASSERT_TRUE(object.set("averspeedA", "2.5"));

    EXPECT_EQ(object.get("area")->type(), ValueType::Single);
    EXPECT_EQ(object.get("area"), Value(1.1f));
    EXPECT_EQ(object.get("count"), Value(2));
    EXPECT_EQ(object.get("swbj"), Value(vbTrue));
    EXPECT_EQ(object.get("successMass"), Value(3.0));
    EXPECT_EQ(object.get("FnAS"), Value("0,0|"));
    EXPECT_EQ(object.get("averspeedA"), Value("2.5")) << "a Variant keeps what it was given";

    ASSERT_TRUE(object.set("averspeedA", 3.0f));
    EXPECT_EQ(object.get("averspeedA"), Value(3.0f));
    ASSERT_TRUE(object.set("averspeedA", Value()));
    EXPECT_TRUE(object.get("averspeedA")->isEmpty());
}

TEST(Dispatch, AnAssignmentThatCannotTakeThePropertysTypeChangesNothing)
{
    ModelObject<SampleClass> object(sampleDefinition);
    ASSERT_TRUE(object.set("area", 7.0f));
    // A refused assignment leaves the earlier 7.0 in place, as the reads below check.
    EXPECT_FALSE(object.set("area", "seven"));
    EXPECT_FALSE(object.set("area", 1e300)) << "beyond the range of a Single";
    // count keeps its initial 0 after the refusal.
    EXPECT_FALSE(object.set("count", 1e12)) << "beyond the range of an Integer";
    EXPECT_FALSE(object.set("swbj", "maybe"));
    EXPECT_EQ(object.get("area"), Value(7.0f));
    EXPECT_EQ(object.get("count"), Value(0));
    EXPECT_EQ(object.get("swbj"), Value(vbFalse));
}

TEST(Dispatch, TheMethodsResultIsTheCallsResult)
{
    ModelObject<SampleClass> object(sampleDefinition);
    // Set on the model directly, since failNext has no dispatch name.
    object.model().failNext = true;
    EXPECT_FALSE(object.invoke("SampleCalculate"));

    ModelObject<ThrowingClass> throwing(throwingDefinition);
    // The exception thrown inside the call comes back as a false result.
    EXPECT_FALSE(throwing.invoke("throwcalculate")) << "nothing escapes the library";
}

TEST(Dispatch, DispatchIdentifiers)
{
    ModelObject<SampleClass> object(sampleDefinition);
    // A property's identifier is 0x40030000 plus its registered number, the method's is
    // 0x60030000, and an unknown name gives -1.
    EXPECT_EQ(object.dispatchId("AREA"), 0x40030000);
    EXPECT_EQ(object.dispatchId("outresult"), 0x40030007);
    EXPECT_EQ(object.dispatchId("SampleCalculate"), 0x60030000);
    EXPECT_EQ(object.dispatchId("nothing"), -1);
    EXPECT_EQ(object.className(), "SampleClass");
}

TEST(Dispatch, LiveObjectsAreCounted)
{
    // The count is compared against its value on entry, so objects that are alive elsewhere do not
    // matter.
    const int before = liveModelObjects();
    {
        ModelObject<SampleClass> a(sampleDefinition);
        ModelObject<SampleClass> b(sampleDefinition);
        EXPECT_EQ(liveModelObjects(), before + 2);
    }
    // Leaving the scope destroys both objects and takes the count back down by two.
    EXPECT_EQ(liveModelObjects(), before);
}

TEST(Dispatch, CreationByProgIdInAnyLetterCase)
{
    EXPECT_EQ(createModelObject("Quarn2.NoSuchClass"), nullptr);
    EXPECT_EQ(createModelObject("Quarn2."), nullptr);
    // A bare class name fails because only the full prefixed ProgID is matched.
    EXPECT_EQ(createModelObject("leakgasClass"), nullptr) << "the prefix is part of the ProgID";
    for (const std::string& progId : registeredProgIds()) {
        auto object = createModelObject(progId);
        ASSERT_NE(object, nullptr) << progId;
        // The prefix followed by the class name must rebuild the registered ProgID exactly.
        EXPECT_EQ(std::string(progIdPrefix) + std::string(object->className()), progId);
        std::string upper = progId;
        // ASCII-only upper-casing, so the result does not depend on the locale.
        for (char& c : upper)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        EXPECT_NE(createModelObject(upper), nullptr) << upper;
    }
}
