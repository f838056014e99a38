#pragma once
// ZImgView: a plain picture viewer over the view base (the palette window and the print preview
// image derive from it); it adds nothing but its own destructor.
#include "view/zdbase.h"

class ZImgView : public ZDBase {
public:
    ZImgView() = default;
    ~ZImgView() override;
};
