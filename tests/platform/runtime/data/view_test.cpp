#include <gtest/gtest.h>

#include "platform/runtime/data/view.h"
#include "tests/platform/runtime/data/fixture.h"

using namespace crv;
using namespace crv::data;
using namespace crv::test;

namespace {

struct Vendor {
    int32_t VendorID{};
    Str<20> Name;
};
struct Order {
    int32_t POID{};
    int32_t VendorID{};
    Str<10> PONumber;
    Decimal<11, 2> Total;
};

const FileDesc& vendorDesc()
{
    return describe<Vendor>("VVENDOR", "VEN", [](auto& x) {
        x.field("VendorID", &Vendor::VendorID).field("Name", &Vendor::Name).key("KeyVendorID", {"VendorID"}, Unique);
    });
}
const FileDesc& orderDesc()
{
    return describe<Order>("VORDER", "ORD", [](auto& x) {
        x.field("POID", &Order::POID)
            .field("VendorID", &Order::VendorID)
            .field("PONumber", &Order::PONumber)
            .field("Total", &Order::Total)
            .key("KeyPOID", {"POID"}, Unique)
            .key("KeyVendor", {"VendorID", "PONumber"});
    });
}

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vendorDesc();
        orderDesc();
        company = std::make_unique<TempCompany>();
        ASSERT_EQ(ven.open(), 0);
        ASSERT_EQ(ord.open(), 0);
        const char* names[] = {"", "acme", "Beta", "Zed"};
        for (int v = 1; v <= 3; ++v) {
            ven.rec.VendorID = v;
            ven.rec.Name = names[v];
            ASSERT_EQ(ven.add(), 0);
        }
        // Vendor 1 has P1..P3, vendor 2 has P4, vendor 3 none.
        int vendorOf[] = {0, 1, 1, 1, 2};
        for (int o = 1; o <= 4; ++o) {
            ord.rec.POID = o;
            ord.rec.VendorID = vendorOf[o];
            ord.rec.PONumber = "P" + std::to_string(o);
            ord.rec.Total = o * 10;
            ASSERT_EQ(ord.add(), 0);
        }
    }
    std::vector<std::string> rows(View& v)
    {
        std::vector<std::string> out;
        while (v.next() == 0)
            out.push_back(std::to_string(ven.rec.VendorID) + ":" + ord.rec.PONumber.str());
        EXPECT_EQ(errorCode(), NoRecordErr);
        return out;
    }
    std::unique_ptr<TempCompany> company;
    TestFile<Vendor> ven{vendorDesc()};
    TestFile<Order> ord{orderDesc()};
};

TEST_F(ViewTest, LeftJoinGivesAParentWithoutChildrenOneRowWithEmptyChildFields)
{
    View v(ven);
    v.join(ord, ord.key("KeyVendor"), {"VEN:VendorID"}).order("+UPPER(VEN:Name),-ORD:PONumber");
    ASSERT_EQ(v.open(), 0);
    EXPECT_EQ(rows(v), (std::vector<std::string>{"1:P3", "1:P2", "1:P1", "2:P4", "3:"}));
    EXPECT_EQ(ord.rec.POID, 0);
}

TEST_F(ViewTest, InnerJoinRangeThroughTheParentAndFilter)
{
    View v(ord);
    v.join(ven, ven.key("KeyVendorID"), {"ORD:VendorID"}, JoinKind::Inner)
        .order(ord.key("KeyVendor"))
        .range("ORD:VendorID", ref(ven.rec.VendorID))
        .filter([&] { return ord.rec.Total.number() != Number(20); });
    ven.rec.VendorID = 1;
    ASSERT_EQ(v.open(), 0);
    EXPECT_EQ(rows(v), (std::vector<std::string>{"1:P1", "1:P3"}));
    ven.rec.VendorID = 2; // the range follows the parent's buffer when the view starts again
    v.reset();
    EXPECT_EQ(rows(v), (std::vector<std::string>{"2:P4"}));
}

TEST_F(ViewTest, BadOrderFieldIsReportedByOpen)
{
    View v(ven);
    v.order("+VEN:Nope");
    EXPECT_EQ(v.open(), EntryNotFoundErr);
}

TEST_F(ViewTest, ReadsManyPagesBothWaysAndRowsCanBeWritten)
{
    for (int o = 5; o <= 1004; ++o) {
        ord.rec.POID = o;
        ord.rec.VendorID = 2;
        ord.rec.PONumber = "Q" + std::to_string(10000 + o);
        ord.rec.Total = 1;
        ASSERT_EQ(ord.add(), 0);
    }
    Decimal<11, 2> low(1), high(1);
    View v(ord);
    v.order("-ORD:POID").range("ORD:Total", ref(low), ref(high));
    ASSERT_EQ(v.open(), 0);
    int n = 0, last = 1005;
    while (v.next() == 0) {
        ASSERT_LT(ord.rec.POID, last);
        last = ord.rec.POID;
        ord.rec.Total = 2;
        ASSERT_EQ(ord.put(), 0);
        ++n;
    }
    EXPECT_EQ(n, 1000);
    low = high = 2;
    v.reset();
    int m = 0;
    while (v.previous() == 0)
        ASSERT_EQ(ord.rec.POID, 5 + m++);
    EXPECT_EQ(m, 1000);
}

} // namespace
