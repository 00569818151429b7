#include "platform/kits/formdesigner/designer.h"

#include "platform/framework/window/window_manager.h"
#include "platform/kits/formdesigner/form_store.h"
#include "platform/runtime/window/dialogs.h"

namespace crv::forms {
namespace fs = std::filesystem;

namespace {

// The items as the list shows them.
class ItemRows : public crv::RowSource {
public:
    explicit ItemRows(const FormLayout& l) : layout_(l) {}
    size_t rowCount() const override { return layout_.items.size(); }
    crv::Value cell(size_t row, size_t field) const override
    {
        const FormItem& i = layout_.items.at(row - 1);
        switch (field) {
        case 1: return crv::Value(std::string(kindName(i.kind)));
        case 2: return crv::Value(std::string(bandName(i.band)));
        case 3: return crv::Value(int32_t(i.x));
        case 4: return crv::Value(int32_t(i.y));
        case 5: return crv::Value(int32_t(i.w));
        case 6: return crv::Value(int32_t(i.h));
        case 7: return crv::Value(i.kind == ItemKind::Field ? i.field : i.text);
        default: return crv::Value(std::string());
        }
    }

private:
    const FormLayout& layout_;
};

class Designer : public crv::WindowManager {
public:
    Designer(fs::path folder, std::string fileName, FormLayout layout, PrintForm print)
        : WindowManager("FormDesigner", "Form Designer"), folder_(std::move(folder)), fileName_(std::move(fileName)),
          layout_(std::move(layout)), print_(std::move(print)), rows_(layout_)
    {
        declare();
    }
    bool saved = false;

    void open() override
    {
        WindowManager::open();
        crv::Window& w = window();
        w.title = "Form Designer - " + (fileName_.empty() ? std::string("(new form)") : fileName_);
        if (!layout_.items.empty())
            w.select(list_, 1);
        load();
    }

    int takeNewSelection() override
    {
        if (field() == list_)
            load();
        return WindowManager::takeNewSelection();
    }

    int takeAccepted() override
    {
        crv::Window& w = window();
        const int f = field();
        if (f == title_) {
            w.update(title_);
            layout_.title = title_v.str();
        } else if (f == band_ || f == x_ || f == y_ || f == w_ || f == h_ || f == text_ || f == field_ || f == picture_ ||
                   f == size_ || f == bold_ || f == italic_) {
            store();
        } else if (f == font_) {
            if (FormItem* i = current()) {
                crv::Font font;
                font.name = i->face;
                font.size = i->size;
                font.style = i->bold ? 700 : 400;
                if (crv::fontDialog("Font of the Item", font)) {
                    i->face = font.name.empty() ? i->face : font.name;
                    i->size = font.size > 0 ? font.size : i->size;
                    i->bold = font.style >= 600;
                    load();
                }
            }
        } else if (f == pictureFile_) {
            if (FormItem* i = current(); i && i->kind == ItemKind::Picture) {
                std::string file = i->text;
                if (crv::fileDialog("Picture of the Item", file, "Pictures|*.png;*.jpg;*.bmp;*.gif|All Files|*.*"))
                    i->text = file;
                load();
            }
        } else if (f >= addText_ && f <= addPicture_) {
            add(ItemKind(f - addText_));
        } else if (f == delete_) {
            const size_t row = w.choice(list_);
            if (row >= 1 && row <= layout_.items.size()) {
                layout_.items.erase(layout_.items.begin() + long(row - 1));
                w.select(list_, std::min(row, layout_.items.size()));
                load();
            }
        } else if (f == save_) {
            save();
        } else if (f == print_b) {
            if (print_)
                print_(layout_, folder_);
        } else if (f == close_) {
            close();
        } else {
            return WindowManager::takeAccepted();
        }
        return crv::level::Notify;
    }

private:
    FormItem* current()
    {
        const size_t row = window().choice(list_);
        return row >= 1 && row <= layout_.items.size() ? &layout_.items[row - 1] : nullptr;
    }

    void load()
    {
        crv::Window& w = window();
        title_v = layout_.title;
        if (const FormItem* i = current()) {
            band_v = bandName(i->band);
            x_v = i->x, y_v = i->y, w_v = i->w, h_v = i->h;
            text_v = i->text;
            field_v = i->field;
            picture_v = i->picture;
            size_v = i->size;
            face_v = i->face;
            bold_v = i->bold, italic_v = i->italic;
        }
        const bool any = current() != nullptr;
        for (int c : {band_, x_, y_, w_, h_, text_, field_, picture_, size_, bold_, italic_, font_, delete_})
            w.ctl(c).disable = !any;
        const FormItem* i = current();
        const bool words = i && (i->kind == ItemKind::Text || i->kind == ItemKind::Field);
        for (int c : {size_, bold_, italic_, font_})
            w.ctl(c).disable = !words;
        w.ctl(text_).disable = !i || i->kind == ItemKind::Field || i->kind == ItemKind::Line || i->kind == ItemKind::Box;
        w.ctl(field_).disable = w.ctl(picture_).disable = !i || i->kind != ItemKind::Field;
        w.ctl(pictureFile_).disable = !i || i->kind != ItemKind::Picture;
        w.display();
    }

    void store()
    {
        crv::Window& w = window();
        w.update();
        FormItem* i = current();
        if (!i)
            return;
        const std::string band = band_v.str();
        i->band = band == "header" ? Band::Header : band == "footer" ? Band::Footer : Band::Detail;
        i->x = std::clamp(int(x_v), 0, 17000);
        i->y = std::clamp(int(y_v), 0, 17000);
        i->w = std::clamp(int(w_v), -17000, 17000);
        i->h = std::clamp(int(h_v), -17000, 17000);
        if (i->kind == ItemKind::Field) {
            i->field = field_v.str();
            i->picture = picture_v.str();
        } else if (i->kind != ItemKind::Line && i->kind != ItemKind::Box) {
            i->text = text_v.str();
        }
        i->size = std::clamp(int(size_v), 4, 96);
        i->bold = bold_v != 0;
        i->italic = italic_v != 0;
        load();
    }

    void add(ItemKind kind)
    {
        FormItem i;
        i.kind = kind;
        i.x = 500;
        i.y = 0;
        i.w = kind == ItemKind::Line ? 3000 : kind == ItemKind::Text || kind == ItemKind::Field ? 0 : 1000;
        i.h = kind == ItemKind::Line ? 0 : kind == ItemKind::Text || kind == ItemKind::Field ? 0 : 500;
        if (kind == ItemKind::Text)
            i.text = "New text";
        layout_.items.push_back(i);
        window().select(list_, layout_.items.size());
        load();
        if (kind == ItemKind::Field)
            window().select(field_);
    }

    void save()
    {
        crv::Window& w = window();
        w.update();
        for (const FormItem& i : layout_.items)
            if (i.kind == ItemKind::Field && i.field.empty()) {
                crv::message("A field item names no field. Enter the field (such as APV:Name) or delete the item.",
                             "Form Not Saved", crv::Icon::Exclamation);
                return;
            }
        std::string name = fileName_;
        if (name.empty()) {
            if (!askText("Save New Form", "Form file name:", name) || name.empty())
                return;
            if (name.size() < 4 || name.substr(name.size() - 4) != ".rpt")
                name += ".rpt";
        }
        const std::string bad = checkFormName(name);
        if (!bad.empty()) {
            crv::message(bad, "Form Not Saved", crv::Icon::Exclamation);
            return;
        }
        const fs::path p = folder_ / name;
        std::error_code ec;
        if (fileName_.empty() && fs::exists(p, ec) &&
            crv::message("The form " + name + " already exists.  Replace it?", "Replace Form?", crv::Icon::Question,
                         "&Yes|&No", 2) != 1)
            return;
        const std::string e = writeFormFile(p, layout_);
        if (!e.empty()) {
            crv::message("The form was not saved.||" + e, "Form Not Saved", crv::Icon::Exclamation);
            return;
        }
        fileName_ = name;
        w.title = "Form Designer - " + fileName_;
        saved = true;
    }

    void declare()
    {
        crv::Window& w = window();
        w.width = 520, w.height = 300;
        w.place(w.prompt("Form &title:"), 6, 8, 50, 10);
        title_ = w.entry({crv::ref(title_v), "?FormTitle"}, "@s64");
        w.place(title_, 60, 6, 250, 12);
        list_ = w.list({crv::ref(listChoice_), "?ItemList"}, 
                       "40L(2)|M~Item~@s10@40L(2)|M~Band~@s8@30R(2)|M~X~@n6@30R(2)|M~Y~@n6@30R(2)|M~Width~@n-6@"
                       "30R(2)|M~Height~@n-6@120L(2)|M~Text or Field~@s60@",
                       &rows_);
        w.ctl(list_).label = "?ItemList";
        w.place(list_, 6, 24, 340, 240);
        int y = 24;
        auto row = [&](const char* prompt, int ctl) {
            w.place(ctl - 1, 352, y + 2, 50, 10);
            w.place(ctl, 404, y, 110, 12);
            y += 16;
        };
        w.prompt("&Band:");
        band_ = w.dropList({crv::ref(band_v), "?Band"}, "header|detail|footer");
        row("&Band:", band_);
        w.prompt("&X:");
        x_ = w.entry({crv::ref(x_v), "?X"}, "@n6");
        row("&X:", x_);
        w.prompt("&Y:");
        y_ = w.entry({crv::ref(y_v), "?Y"}, "@n6");
        row("&Y:", y_);
        w.prompt("&Width:");
        w_ = w.entry({crv::ref(w_v), "?W"}, "@n-6");
        row("", w_);
        w.prompt("&Height:");
        h_ = w.entry({crv::ref(h_v), "?H"}, "@n-6");
        row("", h_);
        w.prompt("T&ext:");
        text_ = w.entry({crv::ref(text_v), "?Text"}, "@s200");
        row("", text_);
        w.prompt("&Field:");
        field_ = w.entry({crv::ref(field_v), "?Field"}, "@s40");
        row("", field_);
        w.prompt("&Picture:");
        picture_ = w.entry({crv::ref(picture_v), "?Picture"}, "@s20");
        row("", picture_);
        w.prompt("Font si&ze:");
        size_ = w.entry({crv::ref(size_v), "?Size"}, "@n3");
        row("", size_);
        w.prompt("Font:");
        const int face = w.string({crv::ref(face_v), "?Face"}, "@s40");
        row("", face);
        bold_ = w.check("B&old", {crv::ref(bold_v), "?Bold"});
        w.place(bold_, 404, y, 50, 10);
        italic_ = w.check("&Italic", {crv::ref(italic_v), "?Italic"});
        w.place(italic_, 460, y, 50, 10);
        y += 14;
        font_ = w.button("Fo&nt...");
        w.place(font_, 352, y, 78, 14);
        pictureFile_ = w.button("Picture Fi&le...");
        w.place(pictureFile_, 436, y, 78, 14);
        int x = 6;
        auto bottom = [&](int ctl, int width) {
            w.place(ctl, x, 272, width, 14);
            x += width + 4;
        };
        addText_ = w.button("Add &Text");
        bottom(addText_, 48);
        bottom(w.button("Add Fiel&d"), 48);
        bottom(w.button("Add &Line"), 48);
        bottom(w.button("Add Bo&x"), 48);
        addPicture_ = w.button("Add Pict&ure");
        bottom(addPicture_, 52);
        delete_ = w.button("Dele&te Item");
        bottom(delete_, 52);
        save_ = w.button("&Save");
        bottom(save_, 44);
        print_b = w.button("&Print");
        bottom(print_b, 44);
        close_ = w.button("&Close");
        w.ctl(close_).isCancel = true;
        bottom(close_, 44);
    }

    fs::path folder_;
    std::string fileName_;
    FormLayout layout_;
    PrintForm print_;
    ItemRows rows_;
    crv::Str<64> title_v;
    crv::Str<8> band_v;
    int32_t x_v = 0, y_v = 0, w_v = 0, h_v = 0, size_v = 10;
    crv::Str<200> text_v;
    crv::Str<40> field_v, face_v;
    crv::Str<20> picture_v;
    uint8_t bold_v = 0, italic_v = 0;
    int32_t listChoice_ = 0;
    int title_ = 0, list_ = 0, band_ = 0, x_ = 0, y_ = 0, w_ = 0, h_ = 0, text_ = 0, field_ = 0, picture_ = 0, size_ = 0;
    int bold_ = 0, italic_ = 0, font_ = 0, pictureFile_ = 0, addText_ = 0, addPicture_ = 0, delete_ = 0, save_ = 0;
    int print_b = 0, close_ = 0;
};

} // namespace

bool askText(const std::string& title, const std::string& prompt, std::string& value)
{
    crv::Str<128> text = value;
    crv::Window w("AskText", title);
    w.width = 260, w.height = 50;
    w.place(w.prompt(prompt), 6, 8, 70, 10);
    const int entry = w.entry({crv::ref(text), "?Text"}, "@s128");
    w.place(entry, 80, 6, 174, 12);
    const int ok = w.button("&OK");
    w.ctl(ok).isDefault = true;
    w.place(ok, 160, 30, 44, 14);
    const int cancel = w.button("Cancel");
    w.ctl(cancel).isCancel = true;
    w.place(cancel, 210, 30, 44, 14);
    bool done = false;
    w.open();
    while (w.accept()) {
        if (w.event() == crv::event::Accepted && (w.field() == ok || w.field() == cancel)) {
            w.update();
            done = w.field() == ok;
            w.close();
        }
    }
    if (done)
        value = text.str();
    return done;
}

bool designForm(const fs::path& folder, const std::string& fileName, const FormLayout& fresh, const DesignerRoads& roads)
{
    FormLayout layout = fresh;
    if (!fileName.empty()) {
        const fs::path p = formPath(folder, fileName);
        const std::string e = p.empty() ? checkFormName(fileName) : readFormFile(p, layout);
        if (!e.empty()) {
            crv::message("The form cannot be opened.||" + e, "Form Designer", crv::Icon::Exclamation);
            return false;
        }
    }
    Designer d(folder, fileName, layout, roads.print);
    d.run();
    return d.saved;
}

} // namespace crv::forms
