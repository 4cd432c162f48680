// The choice elements AzType, AddType and MastType: a selector names the branch
// in force; only that branch has data, is checked, written and compared.

#include <OrvexDataBinder.h>
#include <orvex/Reflection.h>

#include "Forms.h"
#include "RecordingLogger.h"

#include <QBuffer>
#include <QDataStream>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

using orvex::AddType;
using orvex::AzType;
using orvex::MastType;

// A fresh element and one after ResetChoice or InitChoice report this selector, and IsValidChoice
// rejects it.
const auto kNoChoice = AzType::ChoiceAzType(-1); // 255 as one byte

// Sets both bounds; a custom branch with only one bound counts as having no data.
orvex::CustomAzType azRange(uint min, uint max)
{
    orvex::CustomAzType range;
    range.SetAzRangeMin(min);
    range.SetAzRangeMax(max);
    return range;
}

orvex::CustomAddType addRange(int min, int max)
{
    orvex::CustomAddType range;
    range.SetAddRangeMin(min);
    range.SetAddRangeMax(max);
    return range;
}

orvex::CustomMastType mastRange(int min, int max)
{
    orvex::CustomMastType range;
    range.SetMastRangeMin(min);
    range.SetMastRangeMax(max);
    return range;
}

// Each branch setter selects its own branch. Switching branches keeps the other branch's value and
// set flag.
TEST(Choice, BranchSettersAndTheNonConstCustomGetterSelectTheirBranch)
{
    AzType az;
    EXPECT_EQ(az.GetChoiceAzType(), kNoChoice);
    az.SetDefinedAzType(AzType::DefinedAzType_KP5002M);
    EXPECT_EQ(az.GetChoiceAzType(), AzType::ChoiceAzType_DefinedAzType);
    az.SetCustomAzType(azRange(0, 360));
    EXPECT_EQ(az.GetChoiceAzType(), AzType::ChoiceAzType_CustomAzType);
    // The other branch keeps its value and flag.
    EXPECT_TRUE(az.IsDefinedAzTypeSet());
    EXPECT_EQ(az.GetDefinedAzTypeAsString(), QStringLiteral("KP5002M"));
    az.SetDefinedAzType(AzType::DefinedAzType_KP7713);
    EXPECT_EQ(az.GetChoiceAzType(), AzType::ChoiceAzType_DefinedAzType);
    EXPECT_TRUE(az.IsCustomAzTypeSet());

    AddType add;
    // Reading through the const getter must leave the selector untouched.
    std::as_const(add).GetCustomAddType();
    EXPECT_EQ(add.GetChoiceAddType(), AddType::ChoiceAddType(-1)) << "the const getter selects nothing";
    // The non-const getter selects the custom branch and marks it set, even though nothing is
    // written through it.
    add.GetCustomAddType();
    EXPECT_EQ(add.GetChoiceAddType(), AddType::ChoiceAddType_CustomAddType);
    EXPECT_TRUE(add.IsCustomAddTypeSet());

    MastType mast;
    // Writing through the reference from the non-const getter selects the branch just as the
    // setter below does.
    mast.GetCustomMastType().SetMastRangeMax(40);
    EXPECT_EQ(mast.GetChoiceMastType(), MastType::ChoiceMastType_CustomMastType);
    MastType other;
    other.SetCustomMastType(mastRange(0, 40));
    EXPECT_EQ(other.GetChoiceMastType(), MastType::ChoiceMastType_CustomMastType);
}

TEST(Choice, ResetChoiceClearsOnlyTheSelectorAndBranchResetsLeaveIt)
{
    AzType az;
    az.SetDefinedAzType(AzType::DefinedAzType_KP3100AZ);
    az.SetCustomAzType(azRange(0, 360));
    // Only the selector is cleared. Both branches keep their values and set flags, but with
    // nothing selected AnyData and HasData are false.
    az.ResetChoiceAzType();
    EXPECT_EQ(az.GetChoiceAzType(), kNoChoice);
    EXPECT_TRUE(az.IsDefinedAzTypeSet());
    EXPECT_TRUE(az.IsCustomAzTypeSet());
    EXPECT_FALSE(az.AnyData());
    EXPECT_FALSE(az.HasData());

    az.SetDefinedAzType(AzType::DefinedAzType_KP3100AZ);
    // Resetting the selected branch keeps it selected and leaves its value at the invalid marker.
    az.ResetDefinedAzType();
    EXPECT_EQ(az.GetChoiceAzType(), AzType::ChoiceAzType_DefinedAzType);
    EXPECT_EQ(az.GetDefinedAzType(), az.GetInvalidDefinedAzType());

    AddType fresh;
    fresh.ResetChoiceAddType();
    // On a fresh element ResetChoice does not mark it initialized, whereas InitChoice below does.
    EXPECT_FALSE(fresh.IsInitialized());
}

TEST(Choice, InitChoiceClearsTheElementAndSelectsNoBranch)
{
    for (const auto choice : {AzType::ChoiceAzType_DefinedAzType, AzType::ChoiceAzType_CustomAzType}) {
        SCOPED_TRACE(int(choice));
        auto logger = makeRecordingLogger();
        AzType az;
        az.SetLogger(logger);
        az.SetCustomAzType(azRange(10, 350));
        az.SetDefinedAzType(AzType::DefinedAzType_KP3900AZ);
        // Whichever branch is passed, InitChoice unsets both branches, leaves no branch selected
        // and logs nothing.
        az.InitChoice(choice);
        EXPECT_EQ(az.GetChoiceAzType(), kNoChoice);
        EXPECT_FALSE(az.IsDefinedAzTypeSet());
        EXPECT_FALSE(az.IsCustomAzTypeSet());
        EXPECT_EQ(logger->texts(), QStringList());
        az.Check(true);
        // After InitChoice, Check reports the unselected mandatory choice.
        EXPECT_EQ(logger->texts(), QStringList{QStringLiteral(
                                       "AzType:Check failed. The mandatory choice ChoiceAzType is not initialized")});
    }

    AddType fresh;
    fresh.InitChoice(AddType::ChoiceAddType_CustomAddType);
    // InitChoice marks the element initialized but leaves the selector at -1.
    EXPECT_TRUE(fresh.IsInitialized());
    EXPECT_EQ(fresh.GetChoiceAddType(), AddType::ChoiceAddType(-1));
}

TEST(Choice, InitChoiceWithTheInvalidValueRaisesEvenWithoutValidation)
{
    for (bool validate : {false, true}) {
        SCOPED_TRACE(validate ? "validation on" : "validation off");
        MastType mast;
        mast.SetValidate(validate);
        mast.SetCustomMastType(mastRange(0, 40));
        try {
            // The invalid selector raises OutOfRangeException whether validation is on or off.
            mast.InitChoice(MastType::ChoiceMastType(-1));
            FAIL() << "no exception";
        } catch (const VANTEL::OutOfRangeException& e) {
            EXPECT_EQ(e.GetMessage(), QStringLiteral("Invalid enum value set in 'MastType'."));
        }
        // By the time it throws, the custom branch has already been unset and the selector stays
        // invalid.
        EXPECT_FALSE(mast.IsCustomMastTypeSet());
        EXPECT_EQ(mast.GetChoiceMastType(), MastType::ChoiceMastType(-1));
    }
}

TEST(Choice, IsValidChoiceRejectsOnlyTheInvalidValue)
{
    const struct
    {
        qint8 value;
        bool valid;
    } cases[] = {{0, true}, {1, true}, {2, true}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.value));
        AzType az;
        // Of the four values only -1 is rejected; the element is still expected to report itself
        // initialized after the query.
        EXPECT_EQ(az.IsValidChoiceAzType(AzType::ChoiceAzType(c.value)), c.valid);
        EXPECT_TRUE(az.IsInitialized());
        EXPECT_EQ(AddType().IsValidChoiceAddType(AddType::ChoiceAddType(c.value)), c.valid);
        EXPECT_EQ(MastType().IsValidChoiceMastType(MastType::ChoiceMastType(c.value)), c.valid);
    }
}

// What AnyData and HasData answer is decided by the selector and the selected
// branch alone.
TEST(Choice, DataIsThatOfTheSelectedBranch)
{
    const struct
    {
        const char* what;
        std::function<std::unique_ptr<orvex::Element>()> make;
        bool anyData;
        bool hasData;
    } cases[] = {
        {"fresh", [] { return std::make_unique<AzType>(); }, false, false},
        {"defined branch set",
         [] {
             auto az = std::make_unique<AzType>();
             az->SetDefinedAzType(AzType::DefinedAzType_KP3100AZ);
             return az;
         },
         true, true},
        {"defined branch selected but reset",
         [] {
             auto add = std::make_unique<AddType>();
             add->SetDefinedAddType(AddType::DefinedAddType_TM450);
             add->ResetDefinedAddType();
             return add;
         },
         true, false},
        {"empty custom branch selected over a set defined branch",
         [] {
             // A set defined branch does not count once the empty custom branch is selected
             // through the non-const getter.
             auto az = std::make_unique<AzType>();
             az->SetDefinedAzType(AzType::DefinedAzType_KP3100AZ);
             az->GetCustomAzType();
             return az;
         },
         true, false},
        {"custom branch with data",
         [] {
             auto add = std::make_unique<AddType>();
             add->SetCustomAddType(addRange(-10, 90));
             return add;
         },
         true, true},
        {"custom mast range with one bound",
         [] {
             // With only one bound set, the custom branch is selected but has no data.
             auto mast = std::make_unique<MastType>();
             mast->GetCustomMastType().SetMastRangeMin(0);
             return mast;
         },
         true, false},
        {"custom mast range",
         [] {
             auto mast = std::make_unique<MastType>();
             mast->SetCustomMastType(mastRange(0, 40));
             return mast;
         },
         true, true},
        {"both branches set, selector reset",
         [] {
             auto az = std::make_unique<AzType>();
             az->SetDefinedAzType(AzType::DefinedAzType_KP3100AZ);
             az->SetCustomAzType(azRange(0, 360));
             // With the selector cleared, neither branch counts even though both are set.
             az->ResetChoiceAzType();
             return az;
         },
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto element = c.make();
        EXPECT_EQ(element->AnyData(), c.anyData);
        EXPECT_EQ(element->HasData(), c.hasData);
    }
}

// One Check scenario: a factory for the element and the single finding it must produce.
struct CheckCase
{
    const char* what;
    std::function<std::unique_ptr<orvex::Element>()> make;
    QString message; // null: the check passes
};

// A parse failure is recorded by EXPECT_TRUE, but the element is still returned so the case can go
// on.
std::unique_ptr<orvex::Element> fromXml(std::unique_ptr<orvex::Element> element, const QString& xml)
{
    EXPECT_TRUE(element->SetXmlString(xml));
    return element;
}

// The message wording depends on the kind of finding: an unset enum branch, an unselected
// mandatory choice, a selected custom branch without data, or a selected custom branch that was
// reset.
const CheckCase kCheckCases[] = {
    {"defined branch selected but not set",
     [] {
         auto az = std::make_unique<AzType>();
         az->SetDefinedAzType(AzType::DefinedAzType_KP7713);
         az->ResetDefinedAzType();
         return az;
     },
     QStringLiteral("AzType:Check failed. m_definedAzType is not set")},
    {"defined add branch selected but not set",
     [] {
         auto add = std::make_unique<AddType>();
         add->SetDefinedAddType(AddType::DefinedAddType_TM7713);
         add->ResetDefinedAddType();
         return add;
     },
     QStringLiteral("AddType:Check failed. m_definedAddType is not set")},
    {"no branch selected", [] { return std::make_unique<AzType>(); },
     QStringLiteral("AzType:Check failed. The mandatory choice ChoiceAzType is not initialized")},
    {"no mast branch selected", [] { return std::make_unique<MastType>(); },
     QStringLiteral("MastType:Check failed. The mandatory choice ChoiceMastType is not initialized")},
    {"custom branch set without data",
     [] {
         auto az = std::make_unique<AzType>();
         // With one bound the branch is set but lacks data, which gives the "Mandatory data" text
         // rather than the "not set" one.
         az->GetCustomAzType().SetAzRangeMin(0);
         return az;
     },
     QStringLiteral("AzType:Check failed. Mandatory data of the member (choice element) m_customAzType is not set.")},
    {"empty custom mast element read from XML",
     [] { return fromXml(std::make_unique<MastType>(), QStringLiteral("<MastType><CustomMastType/></MastType>")); },
     QStringLiteral(
         "MastType:Check failed. Mandatory data of the member (choice element) m_customMastType is not set.")},
    {"custom branch selected but not set",
     [] {
         auto add = std::make_unique<AddType>();
         add->GetCustomAddType();
         // The branch stays selected after the reset but is no longer set, which gives the
         // "mandatory member" text.
         add->ResetCustomAddType();
         return add;
     },
     QStringLiteral("AddType:Check failed. The mandatory member (choice element) m_customAddType is not set.")},
    {"defined branch set",
     [] {
         auto az = std::make_unique<AzType>();
         az->SetDefinedAzType(AzType::DefinedAzType_KP3900AZ);
         return az;
     },
     QString()},
    {"custom branch with data over an unset defined branch",
     [] {
         auto add = std::make_unique<AddType>();
         add->SetDefinedAddType(AddType::DefinedAddType_TM450);
         add->ResetDefinedAddType();
         // Only the selected custom branch is checked, so the unset defined branch beneath it is
         // not reported.
         add->SetCustomAddType(addRange(-5, 85));
         return add;
     },
     QString()},
    {"custom branch whose own values break their range",
     [] {
         auto mast = std::make_unique<MastType>();
         mast->SetCustomMastType(mastRange(120, 40)); // the child's fields are its own affair
         return mast;
     },
     QString()},
};

TEST(Choice, CheckReportsTheChoiceFindingsLoggedOrThrownByTheFlag)
{
    for (const CheckCase& c : kCheckCases) {
        SCOPED_TRACE(c.what);
        // A null message means the scenario must log nothing.
        const QStringList expected = c.message.isNull() ? QStringList() : QStringList{c.message};

        // Validation off: a warning, whether or not the caller asked to trace only.
        for (bool traceOnly : {true, false}) {
            auto logger = makeRecordingLogger();
            const auto element = c.make();
            element->SetLogger(logger);
            // With validation off, Check does not throw for any of these scenarios, even when
            // traceOnly is false.
            EXPECT_NO_THROW(element->Check(traceOnly));
            EXPECT_EQ(logger->texts(VANTEL::WARNING), expected);
            EXPECT_EQ(logger->texts(VANTEL::ERROR), QStringList());
        }

        // Validation on: an error, thrown unless tracing only.
        auto logger = makeRecordingLogger();
        auto element = c.make();
        element->SetLogger(logger);
        element->SetValidate(true);
        // Under validation Check(true) logs the finding as an error and does not throw.
        element->Check(true);
        EXPECT_EQ(logger->texts(VANTEL::ERROR), expected);
        EXPECT_EQ(logger->texts(VANTEL::WARNING), QStringList());
        if (c.message.isNull()) {
            EXPECT_NO_THROW(element->Check());
            continue;
        }
        try {
            // Check() with its default argument throws IncompleteDefinitionException carrying the
            // same text that was logged.
            element->Check();
            FAIL() << "no exception";
        } catch (const VANTEL::IncompleteDefinitionException& e) {
            EXPECT_EQ(e.GetMessage(), c.message);
        }
    }
}

TEST(Choice, DefinedBranchSetterReportsAValueThatIsNoKey)
{
    const QString azMessage = QStringLiteral("AzType: Tried to access an Interface that is nor selected.");
    {
        auto logger = makeRecordingLogger();
        AzType az;
        az.SetLogger(logger);
        // 4 is not a key of the enum. The setter warns but still stores 4, marks the branch set
        // and selects it.
        az.SetDefinedAzType(AzType::DefinedAzType(4));
        ASSERT_EQ(logger->entries.size(), 1u);
        EXPECT_EQ(logger->entries[0].level, VANTEL::WARNING);
        EXPECT_EQ(logger->entries[0].text, azMessage);
        EXPECT_TRUE(az.IsDefinedAzTypeSet());
        EXPECT_EQ(int(az.GetDefinedAzType()), 4);
        EXPECT_EQ(az.GetChoiceAzType(), AzType::ChoiceAzType_DefinedAzType);
    }
    {
        // An unknown key read from XML reaches the setter as the invalid value.
        auto logger = makeRecordingLogger();
        AddType add;
        add.SetLogger(logger);
        // Parsing still succeeds even though the key is unknown.
        EXPECT_TRUE(add.SetXmlString(QStringLiteral("<AddType><DefinedAddType>TM9000</DefinedAddType></AddType>")));
        EXPECT_EQ(logger->texts(VANTEL::WARNING),
                  QStringList{QStringLiteral("AddType: Tried to access an Interface that is nor selected.")});
        EXPECT_EQ(add.GetChoiceAddType(), AddType::ChoiceAddType_DefinedAddType);
        EXPECT_EQ(add.GetDefinedAddType(), add.GetInvalidDefinedAddType());
    }
    {
        auto logger = makeRecordingLogger();
        AzType az;
        az.SetLogger(logger);
        az.SetValidate(true);
        try {
            // With validation on, the setter logs an error and throws; nothing is stored and the
            // selector is not changed.
            az.SetDefinedAzType(AzType::DefinedAzType(-1));
            FAIL() << "no exception";
        } catch (const VANTEL::IncompleteDefinitionException& e) {
            EXPECT_EQ(e.GetMessage(), azMessage);
        }
        EXPECT_EQ(logger->texts(VANTEL::ERROR), QStringList{azMessage});
        EXPECT_FALSE(az.IsDefinedAzTypeSet());
        EXPECT_EQ(az.GetChoiceAzType(), kNoChoice);
    }
}

// Every form carries the selected branch and nothing of the other; read back,
// the element has the same selector and the same selected branch.
TEST(Choice, EveryFormCarriesOnlyTheSelectedBranch)
{
    // Byte tags whose presence in the binary record is expected to follow which branch is written.
    const QByteArray definedTag = QByteArray::fromHex("08ac74ed");
    const QByteArray customTag = QByteArray::fromHex("adc7bc6d");
    const struct
    {
        const char* what;
        std::function<void(AzType&)> build;
        QString xml;
        bool definedInRecord;
        bool customInRecord;
    } cases[] = {
        {"custom branch over a set defined branch",
         [](AzType& az) {
             az.SetDefinedAzType(AzType::DefinedAzType_KP5002M);
             az.SetCustomAzType(azRange(10, 350));
         },
         QStringLiteral("<AzType><CustomAzType><AzRangeMin>10</AzRangeMin><AzRangeMax>350</AzRangeMax></CustomAzType>"
                        "</AzType>"),
         false, true},
        {"defined branch over a set custom branch",
         [](AzType& az) {
             az.SetCustomAzType(azRange(10, 350));
             az.SetDefinedAzType(AzType::DefinedAzType_KP7713);
         },
         QStringLiteral("<AzType><DefinedAzType>KP7713</DefinedAzType></AzType>"), true, false},
        {"both set, none selected",
         [](AzType& az) {
             az.SetCustomAzType(azRange(10, 350));
             az.SetDefinedAzType(AzType::DefinedAzType_KP7713);
             az.ResetChoiceAzType();
         },
         QStringLiteral("<AzType/>"), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AzType az;
        c.build(az);
        EXPECT_EQ(xmlOf(az), c.xml);

        QByteArray record = az.GetBinaryRepresentation();
        EXPECT_EQ(record.contains(definedTag), c.definedInRecord);
        // The defined value's text shows up in the record only when the defined branch is written.
        EXPECT_EQ(record.contains(QByteArray("KP7713")), c.definedInRecord);
        EXPECT_EQ(record.contains(customTag), c.customInRecord);

        AzType readXml;
        EXPECT_TRUE(readXml.SetXmlString(c.xml));
        AzType fromRecord;
        EXPECT_TRUE(fromRecord.SetBinaryRepresentation(record));
        AzType fromCompact;
        // The compact form has to be read back by the version-specific reader, which must consume
        // every byte.
        const QByteArray compact = compactOf(az);
        QDataStream in(compact);
        fromCompact.SetVersionSpecificBinaryWithoutValidation(in);
        EXPECT_TRUE(in.atEnd());

        // All three forms must restore the selector, compare equal to the source and write the
        // same XML again.
        for (AzType* read : {&readXml, &fromRecord, &fromCompact}) {
            EXPECT_EQ(read->GetChoiceAzType(), az.GetChoiceAzType());
            EXPECT_TRUE(*read == az);
            EXPECT_EQ(xmlOf(*read), c.xml);
        }
        // The branch that was not written is not set after XML or the record.
        for (AzType* read : {&readXml, &fromRecord}) {
            EXPECT_EQ(read->IsDefinedAzTypeSet(), c.definedInRecord);
            EXPECT_EQ(read->IsCustomAzTypeSet(), c.customInRecord);
        }
    }

    // Round trip through the record form for an element whose branch holds integer bounds.
    MastType mast;
    mast.SetCustomMastType(mastRange(5, 25));
    EXPECT_EQ(xmlOf(mast), QStringLiteral("<MastType><CustomMastType><MastRangeMin>5</MastRangeMin>"
                                          "<MastRangeMax>25</MastRangeMax></CustomMastType></MastType>"));
    QByteArray record = mast.GetBinaryRepresentation();
    MastType fromRecord;
    EXPECT_TRUE(fromRecord.SetBinaryRepresentation(record));
    EXPECT_EQ(fromRecord.GetChoiceMastType(), MastType::ChoiceMastType_CustomMastType);
    EXPECT_EQ(fromRecord.GetCustomMastType().GetMastRangeMax(), 25);
}

TEST(Choice, EqualityComparesTheSelectorAndTheSelectedBranchOnly)
{
    {
        MastType a, b;
        a.SetCustomMastType(mastRange(0, 40));
        b.SetCustomMastType(mastRange(0, 25));
        // Both != and == are asserted, so each operator is tested on its own.
        EXPECT_TRUE(a != b);
        EXPECT_FALSE(a == b);
        b.SetCustomMastType(mastRange(0, 40));
        EXPECT_TRUE(a == b);
    }
    {
        AddType a, b;
        a.SetCustomAddType(addRange(-10, 90));
        b.SetCustomAddType(addRange(-10, 85));
        EXPECT_TRUE(a != b);
    }
    {
        AzType a, b;
        a.SetDefinedAzType(AzType::DefinedAzType_KP3100AZ);
        // a's defined branch is set but not selected, so it must not affect the comparison.
        a.SetCustomAzType(azRange(0, 360));
        b.SetCustomAzType(azRange(0, 360));
        EXPECT_TRUE(a == b) << "the unselected defined branch does not count";
        b.SetDefinedAzType(AzType::DefinedAzType_KP3100AZ);
        EXPECT_TRUE(a != b) << "different selectors";
        a.SetDefinedAzType(AzType::DefinedAzType_KP3900AZ);
        EXPECT_TRUE(a != b) << "different defined values";
    }
    {
        AzType fresh, initialised;
        initialised.InitChoice(AzType::ChoiceAzType_CustomAzType);
        // A fresh element and one after InitChoice compare equal: both have no selector, and
        // branches are not compared.
        EXPECT_TRUE(fresh == initialised);
    }
    {
        // Where trees differ names the selector, not only the branches.
        AzType a, b;
        a.SetCustomAzType(azRange(0, 360));
        b.SetCustomAzType(azRange(0, 360));
        b.SetDefinedAzType(AzType::DefinedAzType_KP3100AZ);
        // With equal custom branches the only differing field listed is the selector.
        EXPECT_EQ(orvex::reflect::differingFields(a, b, 1), QStringList{QStringLiteral("ChoiceAzType")});
    }
    {
        // A parent sees the difference through its choice children.
        orvex::RotorDriverCommon a, b;
        // The parent is compared through its MastType child, selected through the non-const
        // getter.
        a.GetMastType().SetCustomMastType(mastRange(0, 40));
        b.GetMastType().SetCustomMastType(mastRange(0, 25));
        EXPECT_TRUE(a != b);
    }
}

} // namespace
