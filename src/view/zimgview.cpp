/*
 * Defines the viewer's destructor out of line and adds nothing else.
 */
#include "view/zimgview.h"

ZImgView::~ZImgView() = default;
