// The contact manager's file: each customer and vendor as a company the office keeps in touch
// with. Written last and without the random stream, so the rest of the books stay as they are.
#include "crvdata/files.h"
#include "tools/demo/lib/books.h"

namespace demo {

void writeContacts(Books& b)
{
    Table contacts(crvdata::CMMASTER);
    int record = 0;
    auto add = [&](const char* type, uint32_t id, const std::string& name) {
        const std::string line = std::to_string(1000 + (id * 37) % 9000);
        contacts.clear()
            .set("RecordID", ++record)
            .set("Type", type)
            .set("EntityID", std::to_string(id))
            .set("Name", name)
            .set("Company", name.substr(0, 30))
            .set("City", "Seattle")
            .set("State", "WA")
            .set("Phone", "206-555-" + line)
            .set("FirstContact", crv::Number(b.today - 700 + int(id % 300)))
            .set("LastContact", crv::Number(b.today - int(id % 60)))
            .add();
    };
    for (const Customer& c : b.customers)
        add("Customer", c.id, c.name);
    for (const Vendor& v : b.vendors)
        add("Vendor", v.id, v.name);
}

} // namespace demo
