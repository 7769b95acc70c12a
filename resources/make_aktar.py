#!/usr/bin/python3
"""Writes the import workbook Aktar.xls (Excel 97-2003) that the program installs.

Sheet 1 holds the stock card layout, sheet 2 the account card layout; each has its column
headings in row 1 and nothing below, so the used range of an untouched sheet is row 1 alone.
Columns whose values are codes or numbers with leading zeros (codes, tax and phone numbers)
are formatted as text, so Excel keeps "001" and "0212..." as typed.

Usage: /usr/bin/python3 resources/make_aktar.py [output]   (default: Aktar.xls beside this file)
Needs python3-xlwt.
"""
import os
import sys

import xlwt

# (heading, width in twips, text column?)
STOCK = [
    ("Stok Kodu", 1850, True),
    ("Stok Adı", 4450, True),
    ("Birim", 750, True),
    ("Satış Kdv", 900, False),
    ("Alış Kdv", 900, False),
    ("Satış Fiyatı", 1100, False),
    ("Alış Fiyatı", 1100, False),
]

ACCOUNT = [
    ("Müşteri Kodu", 1500, True),
    ("Müşteri Adı", 4000, True),
    ("Müşteri Ünvanı", 4000, True),
    ("Adres Satırı1", 2000, True),
    ("Adres satırı2", 2000, True),
    ("İlçe", 1500, True),
    ("İl", 1500, True),
    ("Vergi Dairesi", 1500, True),
    ("Vergi No", 1500, True),
    ("Yetkili", 2000, True),
    ("Telefon", 2000, True),
    ("Faks", 2000, True),
    ("Cep", 2000, True),
    ("Tip", 1000, False),
]

HEADING = xlwt.easyxf("font: bold on; pattern: pattern solid, fore_colour light_yellow; "
                      "borders: bottom thin")
TEXT = xlwt.easyxf(num_format_str="@")


def add_layout(book, name, columns):
    sheet = book.add_sheet(name)
    for index, (heading, twips, text) in enumerate(columns):
        column = sheet.col(index)
        # xlwt widths are 1/256 of the width of a "0"; at 10 points that is about 110 twips.
        # Leave room for the heading, which is bold.
        column.width = max(twips, (len(heading) + 3) * 120) * 256 // 110
        if text:
            column.set_style(TEXT)
        sheet.write(0, index, heading, HEADING)
    sheet.set_panes_frozen(True)
    sheet.set_horz_split_pos(1)
    sheet.set_remove_splits(True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "Aktar.xls")
    book = xlwt.Workbook(encoding="utf-8")
    add_layout(book, "Stok", STOCK)
    add_layout(book, "Cari", ACCOUNT)
    book.save(out)


if __name__ == "__main__":
    main()
