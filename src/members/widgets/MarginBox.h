#pragma once

// A page margin box of the report windows: inches from 0 to 9.99 with two decimals ("#.##").

class QDoubleSpinBox;
class QWidget;

QDoubleSpinBox* MakeMarginBox(QWidget* parent, const char* name);
