#!/usr/bin/env python3
# Writes an R2000 DXF of 1,000,000 LINEs for the DXF reader benchmark.
# Usage: bench/dxfmillion.py FILE, then QUARNEL_DXF_MILLION=FILE bench_austausch
import sys
import ezdxf

doc = ezdxf.new("R2000")
msp = doc.modelspace()
for i in range(1_000_000):
    x, y = i % 1000, i // 1000
    msp.add_line((x, y), (x + 0.5, y + 0.25), dxfattribs={"layer": "L%d" % (i % 8)})
doc.saveas(sys.argv[1])
