#pragma once
// The print preview's options stored with the class: "Bez wykresu", the certificate's font size
// and whether a certificate back whose texts do not fit is drawn smaller.

#include <memory>

#include "controls/phrase_controls.h"

namespace kw {

class PrintOptions {
public:
    PrintOptions();
    CtrCheck& NoChart() { return *noChart_; }    // 1000
    CtrChoice& FontSize() { return *fontSize_; }  // 1001: "9" ... "13"
    CtrCheck& ShrinkToFit() { return *shrink_; }   // 1002

private:
    std::unique_ptr<CtrCheck> noChart_;
    std::unique_ptr<CtrChoice> fontSize_;
    std::unique_ptr<CtrCheck> shrink_;
};

}  // namespace kw
