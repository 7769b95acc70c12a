#pragma once
// The withholding-rate window `tevkifat` ("Tevkifat Oranları"): the company's withholding
// rates, each a code, a description and the rate as a numerator and a denominator. Opened
// only from the menu; it picks for nobody.
#include "parameters/codetablewindow.h"

namespace melvork {

class Tevkifat : public CodeTableWindow
{
    Q_OBJECT
public:
    explicit Tevkifat(QWidget *parent = nullptr);
};

} // namespace melvork
