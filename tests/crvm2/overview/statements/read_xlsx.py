# Prints every cell of a workbook: sheet, cell, kind (n number, s text, f formula), value.
# With "values" the cached results are printed in place of the formulas.
import sys
import openpyxl

book = openpyxl.load_workbook(sys.argv[1], data_only=len(sys.argv) > 2 and sys.argv[2] == "values")
print("active\t" + book.active.title)
for ws in book.worksheets:
    print("sheet\t" + ws.title)
    for row in ws.iter_rows():
        for c in row:
            if c.value is None:
                continue
            v = c.value
            kind = "f" if isinstance(v, str) and v.startswith("=") else "n" if isinstance(v, (int, float)) else "s"
            print("\t".join([ws.title, c.coordinate, kind, repr(v) if kind == "n" else str(v)]))
