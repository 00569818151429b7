// The contact manager's file: each customer and vendor as a company the office keeps in touch
// with, and what was done with each. Written last, the contacts without the random stream and
// the activities from Books::more, so the rest of the books stay as they are.
#include "crvdata/files.h"
#include "tools/demo/lib/books.h"

namespace demo {

namespace {
// The days of a contact's first and last contact: what the activities fall between.
crv::Date firstContact(const Books& b, uint32_t id) { return crv::Date(b.today - 700 + int(id % 300)); }
crv::Date lastContact(const Books& b, uint32_t id) { return crv::Date(b.today - int(id % 60)); }

// Each contact in the order the file numbers them: the customers, then the vendors.
template <class F> void eachContact(const Books& b, F f)
{
    int record = 0;
    for (const Customer& c : b.customers)
        f(++record, "Customer", c.id, c.name);
    for (const Vendor& v : b.vendors)
        f(++record, "Vendor", v.id, v.name);
}
} // namespace

void writeContacts(Books& b)
{
    Table contacts(crvdata::CMMASTER);
    eachContact(b, [&](int record, const char* type, uint32_t id, const std::string& name) {
        const std::string line = std::to_string(1000 + (id * 37) % 9000);
        contacts.clear()
            .set("RecordID", record)
            .set("Type", type)
            .set("EntityID", std::to_string(id))
            .set("Name", name)
            .set("Company", name.substr(0, 30))
            .set("City", "Seattle")
            .set("State", "WA")
            .set("Phone", "206-555-" + line)
            .set("FirstContact", crv::Number(firstContact(b, id).days))
            .set("LastContact", crv::Number(lastContact(b, id).days))
            .add();
    });
}

void writeActivities(Books& b)
{
    struct Kind {
        const char *type, *customerHeading, *vendorHeading;
    };
    const Kind kinds[] = {{"Phone Call", "Asked about the next billing", "Confirmed the delivery date"},
                          {"Meeting", "Walked the site with the owner", "Reviewed the subcontract scope"},
                          {"E-mail", "Sent the lien release", "Asked for the insurance certificate"}};
    const char* const users[] = {"ADM", "BKP"};
    Rng& r = b.more;
    Table act(crvdata::CMACT);
    eachContact(b, [&](int record, const char* type, uint32_t id, const std::string& name) {
        const bool customer = std::string(type) == "Customer";
        const crv::Date first = firstContact(b, id), last = lastContact(b, id);
        // The last activity is the contact's last contact; the others fall between the first and it.
        const int count = int(r.range(1, 3));
        for (int k = 0; k < count; ++k) {
            const Kind& kind = kinds[size_t(r.range(0, 2))];
            const crv::Date day = k + 1 == count ? last : crv::Date(int32_t(r.range(first.days, last.days)));
            const int hour = int(r.range(8, 16));
            act.clear()
                .set("ContactID", record)
                .set("Date", day)
                .set("Time", crv::timeOf(hour, 0))
                .set("UserID", users[r.range(0, 1)])
                .set("Type", kind.type)
                .set("Heading", customer ? kind.customerHeading : kind.vendorHeading)
                .set("Body", cat({kind.type, " with ", name, "; noted in the file."}))
                .add();
        }
    });
}

} // namespace demo
