// The object model: the kernel classes, a class and its metaclass built as a library builds
// them, method and data tokens, overrides, and the run time's error service.
#include "platform/som/som.h"
#include "tests/som/som_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Version 0.0 accepts whatever version is registered, so this looks up by name alone. It gives
// null for an unknown name.
SOMClass* findClass(const char* name) {
  return SOMClassMgrObject->somFindClass(somIdFromString(name), 0, 0);
}

// A class with a metaclass, as a class library defines them.
struct WidgetData {
  LONG size = 0;
};

class Widget : public SOMObject {
public:
  // Makes a new Widget start at 3 instead of the 0 of its member initialiser, which lets the tests
  // see that somNew ran somInit.
  void somInit() override {
    SOMObject::somInit();
    data.size = 3;
  }
  // Returns the size after growing: a new widget grown by 4 gives 3 + 4 = 7.
  virtual LONG widgetGrow(LONG by) { return data.size += by; }
  virtual const char* widgetName() { return "widget"; }
  WidgetData data;
};

// The Widget class object is an instance of this type, so clsCountWidgets is called on the class
// and not on a widget. The 42 is fixed, to be recognised when it comes back through a token.
class M_Widget : public SOMClass {
public:
  virtual LONG clsCountWidgets() { return 42; }
};

// Filled by WidgetNewClass. Until then the members are null, and a null classObject is what makes
// that function build the class.
struct WidgetClassDataStructure {
  SOMClass* classObject;
  somMToken widgetGrow;
  somMToken widgetName;
} WidgetClassData;
somDToken widgetDataToken = nullptr;

struct M_WidgetClassDataStructure {
  SOMClass* classObject;
  somMToken clsCountWidgets;
} M_WidgetClassData;

// Counts completed builds, so a test can tell a reused class from one that was built a second
// time.
int widgetClassesBuilt = 0;

SOMClass* M_WidgetNewClass(LONG majorVersion, LONG minorVersion) {
  // Both parts are compared with 1, so 0.0 and 1.1 pass, while 2.0 and 1.2 are refused even after
  // the class exists.
  if (majorVersion > 1 || minorVersion > 1) {
    somPrintf("M_WidgetNewClass: Error, bad version numbers.\n");
    SOMError(SOMERROR_BadVersion, __FILE__, __LINE__);
    return nullptr;
  }
  if (M_WidgetClassData.classObject != nullptr) return M_WidgetClassData.classObject;
  SOMClass* parent = SOMClassNewClass(1, 1);
  auto* c = static_cast<SOMClass*>(parent->somGetClass()->somNew());
  c->somInitClass("M_Widget", parent, 1, 1, +[]() -> SOMObject* { return new M_Widget; });
  // The unary plus turns the lambda into a plain function pointer, as somMethodEntry is given
  // elsewhere. The lambda makes a virtual call, so overrides in C++ subclasses are honoured.
  M_WidgetClassData.clsCountWidgets =
      c->somAddStaticMethod(somIdFromString("clsCountWidgets"), somMethodEntry(+[](SOMObject* s) {
                              return static_cast<M_Widget*>(s)->clsCountWidgets();
                            }));
  c->somClassReady();
  return M_WidgetClassData.classObject = c;
}

SOMClass* WidgetNewClass(LONG majorVersion, LONG minorVersion) {
  if (majorVersion > 1 || minorVersion > 1) {
    somPrintf("WidgetNewClass: Error, bad version numbers.\n");
    SOMError(SOMERROR_BadVersion, __FILE__, __LINE__);
    return nullptr;
  }
  if (WidgetClassData.classObject != nullptr) return WidgetClassData.classObject;
  SOMClass* parent = SOMObjectNewClass(1, 1);
  // The metaclass must be registered before the lookup by name that follows. A failed build is
  // noticed there, as null.
  M_WidgetNewClass(0, 0);
  SOMClass* metaclass = findClass("M_Widget");
  if (metaclass == nullptr) {
    SOMError(SOMERROR_NoMetaclass, __FILE__, __LINE__);
    return nullptr;
  }
  // Calling somNew on the metaclass yields an M_Widget object, which becomes the class object of
  // Widget. That is why class methods can be called on it.
  auto* c = static_cast<SOMClass*>(metaclass->somNew());
  c->somInitClass("Widget", parent, 1, 1, +[]() -> SOMObject* { return new Widget; });
  // The order of the two somAddStaticMethod calls is the order somGetIntroducedMethods reports,
  // and a test checks it.
  WidgetClassData.widgetGrow = c->somAddStaticMethod(
      somIdFromString("widgetGrow"), somMethodEntry(+[](SOMObject* s, LONG by) {
        return static_cast<Widget*>(s)->widgetGrow(by);
      }));
  WidgetClassData.widgetName = c->somAddStaticMethod(
      somIdFromString("widgetName"),
      somMethodEntry(+[](SOMObject* s) { return static_cast<Widget*>(s)->widgetName(); }));
  c->somOverrideSMethod(somIdFromString("somInit"));
  // The function receives any object of the class, including one of a subclass, and returns the
  // address of its WidgetData.
  widgetDataToken = c->somSetInstanceData(
      +[](SOMObject* s) -> void* { return &static_cast<Widget*>(s)->data; });
  c->somClassReady();
  ++widgetClassesBuilt;
  return WidgetClassData.classObject = c;
}

// A subclass of Widget that overrides one method and calls its parent's implementation.
class Gadget : public Widget {
public:
  const char* widgetName() override {
    // The qualified call runs Widget's version directly. An unqualified one would dispatch back to
    // this override and never end.
    name_ = std::string("gadget of ") + Widget::widgetName();
    return name_.c_str();
  }

private:
  // Keeps the text alive after widgetName returns. The pointer is valid until the next call on the
  // same gadget or until the gadget is freed.
  std::string name_;
};

// Builds a class of Gadget objects under the given name, or returns the one already registered.
// Tests can thus have separate classes over the same C++ type without clashing over a name.
SOMClass* buildGadget(const char* name) {
  if (SOMClass* made = SOMClassMgrObject->somClassFromId(somIdFromString(name))) return made;
  SOMClass* widget = WidgetNewClass(1, 1);
  // The class object is made by Widget's own metaclass, M_Widget. One made by plain SOMClass would
  // be refused, because a metaclass has to derive from the parent's.
  auto* c = static_cast<SOMClass*>(widget->somGetClass()->somNew());
  c->somInitClass(name, widget, 1, 0, +[]() -> SOMObject* { return new Gadget; });
  // Only widgetName is overridden; widgetGrow and the instance data are inherited and keep
  // Widget's tokens.
  c->somOverrideSMethod(somIdFromString("widgetName"));
  c->somClassReady();
  return c;
}

using SomObjects = SomErrorsRecorded;

TEST_F(SomObjects, KernelClassesKnowTheirClassesAndMetaclasses) {
  SOMClass* object = findClass("SOMObject");
  SOMClass* cls = findClass("SOMClass");
  SOMClass* mgr = findClass("SOMClassMgr");
  ASSERT_NE(object, nullptr);
  ASSERT_NE(cls, nullptr);
  ASSERT_NE(mgr, nullptr);
  EXPECT_EQ(cls->somGetClass(), cls);  // SOMClass is an instance of itself
  EXPECT_EQ(object->somGetClass(), cls);
  EXPECT_EQ(mgr->somGetClass(), cls);
  EXPECT_EQ(cls->somGetParent(), object);
  EXPECT_EQ(object->somGetParent(), nullptr);
  EXPECT_EQ(SOMClassMgrObject->somGetClass(), mgr);
  // The fixture has already started the environment, so a further call has to return the existing
  // manager and not a second one.
  EXPECT_EQ(somEnvironmentNew(), SOMClassMgrObject);
  // The creation functions of the kernel classes return the registered objects for each version
  // asked here: 1.1, 0.0 and 1.0.
  EXPECT_EQ(SOMObjectNewClass(1, 1), object);
  EXPECT_EQ(SOMClassNewClass(0, 0), cls);
  EXPECT_EQ(SOMClassMgrNewClass(1, 0), mgr);
  EXPECT_TRUE(errors().empty());

  EXPECT_EQ(SOMObjectNewClass(2, 0), nullptr);
  EXPECT_EQ(errors(), std::vector<int>{SOMERROR_BadVersion});
}

TEST_F(SomObjects, ClassAndMetaclassAreBuiltOnceAsALibraryBuildsThem) {
  SOMClass* widget = WidgetNewClass(1, 1);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(WidgetNewClass(0, 0), widget);
  // The counter and the class live as long as the process, so this is 1 whether this test or an
  // earlier one built Widget.
  EXPECT_EQ(widgetClassesBuilt, 1);

  SOMClass* metaclass = widget->somGetClass();
  EXPECT_STREQ(metaclass->somGetName(), "M_Widget");
  // The dynamic_cast looks at the class object itself: it must really be an M_Widget in C++ too,
  // or the cast in the clsCountWidgets entry would be invalid.
  EXPECT_NE(dynamic_cast<M_Widget*>(widget), nullptr);
  EXPECT_EQ(metaclass->somGetClass(), findClass("SOMClass"));
  EXPECT_EQ(metaclass->somGetParent(), findClass("SOMClass"));
  EXPECT_EQ(widget->somGetParent(), findClass("SOMObject"));
  EXPECT_EQ(findClass("Widget"), widget);

  // The class methods of the metaclass are called on the class object.
  EXPECT_EQ(somCall<LONG>(widget, M_WidgetClassData.clsCountWidgets), 42);

  SOMObject* w = widget->somNew();
  EXPECT_NE(dynamic_cast<Widget*>(w), nullptr);
  EXPECT_EQ(w->somGetClass(), widget);
  EXPECT_STREQ(w->somGetClassName(), "Widget");
  EXPECT_EQ(static_cast<Widget*>(w)->data.size, 3);  // somInit ran
  w->somFree();

  // The version message goes to standard output before the error is reported, so capturing has to
  // start before the call.
  testing::internal::CaptureStdout();
  EXPECT_EQ(WidgetNewClass(2, 0), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "WidgetNewClass: Error, bad version numbers.\n");
  // The fixture's handler records the error and returns, which lets the creation function go on to
  // give null.
  EXPECT_EQ(errors(), std::vector<int>{SOMERROR_BadVersion});
}

TEST_F(SomObjects, MethodTokensCallIntroducedMethodsAndOverrides) {
  SOMClass* widget = WidgetNewClass(1, 1);
  SOMClass* gadgetClass = buildGadget("Gadget");
  ASSERT_TRUE(gadgetClass->somIsReady());

  // Release order.
  const auto& introduced = widget->somGetIntroducedMethods();
  ASSERT_EQ(introduced.size(), 2u);
  EXPECT_EQ(introduced[0], WidgetClassData.widgetGrow);
  EXPECT_EQ(introduced[1], WidgetClassData.widgetName);
  EXPECT_EQ(widget->somGetMethodToken(somIdFromString("widgetName")), WidgetClassData.widgetName);
  // Inherited methods are not listed, only what the Gadget class overrides itself.
  EXPECT_EQ(gadgetClass->somGetOverriddenMethods(),
            std::vector<somId>{somIdFromString("widgetName")});

  SOMObject* gadget = gadgetClass->somNew();
  // somInit gave the gadget Widget's size of 3, and 3 + 4 = 7. The same 7 is read through the data
  // token below, so both tokens reach the same object.
  EXPECT_EQ(somCall<LONG>(gadget, WidgetClassData.widgetGrow, 4), 7);
  // Widget's token runs Gadget's override, which in turn calls Widget's version for the last word.
  EXPECT_STREQ(somCall<const char*>(gadget, WidgetClassData.widgetName), "gadget of widget");
  EXPECT_TRUE(gadget->somRespondsTo(somIdFromString("widgetGrow")));
  auto* data = static_cast<WidgetData*>(somDataResolve(gadget, widgetDataToken));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->size, 7);
  EXPECT_TRUE(errors().empty());

  // An object whose class lacks the method or the data is refused, and the call gives 0.
  SOMObject* plain = findClass("SOMObject")->somNew();
  EXPECT_FALSE(plain->somRespondsTo(somIdFromString("widgetGrow")));
  EXPECT_EQ(somCall<LONG>(plain, WidgetClassData.widgetGrow, 4), 0);
  EXPECT_EQ(somDataResolve(plain, widgetDataToken), nullptr);
  EXPECT_EQ(somCall<const char*>(nullptr, WidgetClassData.widgetName), nullptr);
  // One error for each of the three refused calls, in order: the method and then the data on the
  // plain object, then the null object. somRespondsTo only asks, so its FALSE adds none.
  EXPECT_EQ(errors(), (std::vector<int>{SOMERROR_MethodNotFound, SOMERROR_MethodNotFound,
                                        SOMERROR_BadObject}));
  plain->somFree();
  gadget->somFree();
}

TEST_F(SomObjects, IsAFollowsTheParentChain) {
  SOMClass* widget = WidgetNewClass(1, 1);
  SOMClass* gadgetClass = buildGadget("GadgetForIsA");
  SOMClass* object = findClass("SOMObject");
  SOMClass* cls = findClass("SOMClass");
  SOMObject* gadget = gadgetClass->somNew();
  SOMObject* plain = object->somNew();

  struct Case {
    SOMObject* object;
    SOMClass* of;
    BOOL isA;
    BOOL instanceOf;
  };
  // somIsA walks up the parents, while somIsInstanceOf accepts only the object's own class. Thus
  // gadget is a widget but not an instance of it. The chain followed is that of the object's
  // class, so gadget is no SOMClass, whereas widget, being a class object, is.
  const Case cases[] = {
      {gadget, gadgetClass, TRUE, TRUE},   {gadget, widget, TRUE, FALSE},
      {gadget, object, TRUE, FALSE},       {gadget, cls, FALSE, FALSE},
      {plain, widget, FALSE, FALSE},       {plain, object, TRUE, TRUE},
      {widget, widget->somGetClass(), TRUE, TRUE},  // a class object is of its metaclass
      {widget, cls, TRUE, FALSE},          {widget, object, TRUE, FALSE},
      {gadget, nullptr, FALSE, FALSE},
  };
  for (const Case& c : cases) {
    // The trace text is built even for the row with a null class, so the name must not be asked
    // for there.
    SCOPED_TRACE(std::string(c.object->somGetClassName()) + " of " +
                 (c.of ? c.of->somGetName() : "null"));
    EXPECT_EQ(c.object->somIsA(c.of), c.isA);
    EXPECT_EQ(c.object->somIsInstanceOf(c.of), c.instanceOf);
  }
  plain->somFree();
  gadget->somFree();
}

TEST_F(SomObjects, MistakesInBuildingAClassAreRefused) {
  SOMClass* widget = WidgetNewClass(1, 1);
  SOMClass* object = findClass("SOMObject");
  SOMClass* cls = findClass("SOMClass");
  // The factory and the empty entry only fill the parameters of the building calls; what is tested
  // is how those calls are refused.
  auto factory = +[]() -> SOMObject* { return new Widget; };
  auto entry = somMethodEntry(+[](SOMObject*) {});

  struct Case {
    const char* what;
    // Lambdas without captures convert to this pointer type, so what a case needs has to come in
    // as parameters.
    void (*build)(SOMClass* c, SOMClass* widget, SOMClass* object, SOMObject* (*factory)(),
                  somMethodPtr entry);
    int error;
  };
  const Case cases[] = {
      {"override of a method no ancestor introduces",
       [](SOMClass* c, SOMClass*, SOMClass* object, SOMObject* (*f)(), somMethodPtr) {
         c->somInitClass("BadOverride", object, 1, 0, f);
         // Widget introduces widgetGrow, but the parent here is SOMObject, so no ancestor has it.
         c->somOverrideSMethod(somIdFromString("widgetGrow"));
       },
       SOMERROR_MethodNotFound},
      {"a metaclass that is not derived from the parent's",
       [](SOMClass* c, SOMClass* widget, SOMClass*, SOMObject* (*f)(), somMethodPtr) {
         // The class object was made by SOMClass, while the parent's metaclass is M_Widget.
         // SOMClass does not derive from that.
         c->somInitClass("BadMetaclass", widget, 1, 0, f);
       },
       SOMERROR_NoMetaclass},
      {"no parent",
       [](SOMClass* c, SOMClass*, SOMClass*, SOMObject* (*f)(), somMethodPtr) {
         c->somInitClass("NoParent", nullptr, 1, 0, f);
       },
       SOMERROR_NoParentClass},
      {"a method that an ancestor already introduces",
       [](SOMClass* c, SOMClass*, SOMClass* object, SOMObject* (*f)(), somMethodPtr e) {
         c->somInitClass("TwiceIntroduced", object, 1, 0, f);
         // SOMObject already introduces somInit, so a subclass may override it but not add it as
         // new.
         c->somAddStaticMethod(somIdFromString("somInit"), e);
       },
       SOMERROR_BadClass},
      {"a name that another class has",
       [](SOMClass* c, SOMClass*, SOMClass* object, SOMObject* (*f)(), somMethodPtr) {
         c->somInitClass("Widget", object, 1, 0, f);
         // The registered Widget was built at the start of the test. The case expects a single
         // error from the two calls together and does not fix which one reports it.
         c->somClassReady();
       },
       SOMERROR_BadClass},
      {"a method added after the class is ready",
       [](SOMClass* c, SOMClass*, SOMClass* object, SOMObject* (*f)(), somMethodPtr e) {
         c->somInitClass("LateMethod", object, 1, 0, f);
         c->somClassReady();
         // somClassReady closes the list of methods, so additions have to come before it.
         c->somAddStaticMethod(somIdFromString("lateMethod"), e);
       },
       SOMERROR_BadClass},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case compares the whole list with one code, so errors of the case before must be gone.
    errors().clear();
    auto* built = static_cast<SOMClass*>(cls->somNew());
    c.build(built, widget, object, factory, entry);
    EXPECT_EQ(errors(), std::vector<int>{c.error});
    // Freed after each case, including LateMethod, which did become ready and would otherwise stay
    // registered.
    built->somFree();
  }

  // A class that was refused cannot make objects; the first class of the name stays.
  errors().clear();
  // This class object was never given a name, parent or factory, so somNew has nothing to build
  // with.
  auto* unready = static_cast<SOMClass*>(cls->somNew());
  EXPECT_EQ(unready->somNew(), nullptr);
  EXPECT_EQ(errors(), std::vector<int>{SOMERROR_BadClass});
  unready->somFree();
  // Neither the refused namesake nor freeing it may disturb the entry of the first Widget.
  EXPECT_EQ(findClass("Widget"), widget);
}

TEST(SomError, PrintsItsMessageAndEndsTheProcess) {
  // Uses TEST without the recording fixture, so the default handler runs. EXPECT_EXIT runs the
  // statement in a child process and matches the pattern against its standard error; the escaped
  // dot stands for a real full stop.
  EXPECT_EXIT(SOMError(SOMERROR_BadVersion, "widget.cpp", 17), testing::ExitedWithCode(1),
              "SOM error 20109 in widget.cpp, line 17\\.");
}

TEST(SomPrintf, PrintsToStandardOutput) {
  testing::internal::CaptureStdout();
  int written = somPrintf("%s %d\n", "classes:", 3);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "classes: 3\n");
  // As with printf, the result is the number of characters: 8 for "classes:", then a space, the
  // digit and the newline make 11.
  EXPECT_EQ(written, 11);
}

}  // namespace
