#pragma once
// The logo window's preview: a picture's size brought within 100 by 100 units, keeping its
// proportions.
namespace crvm2::lensgrid {

struct PreviewSize {
    int width = 0, height = 0;
    bool operator==(const PreviewSize&) const = default;
};

PreviewSize FitLogoPreview(PreviewSize s);

} // namespace crvm2::lensgrid
