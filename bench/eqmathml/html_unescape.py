"""Times Python's html.unescape of standard input; prints the median of the runs in
milliseconds and the length of the result. lingrove_eqmathml_bench runs it; alone:
python3 bench/eqmathml/html_unescape.py [runs] < entities.txt"""
import html
import statistics
import sys
import time

runs = max(1, int(sys.argv[1]) if len(sys.argv) > 1 else 5)
text = sys.stdin.read()
result = html.unescape(text)
times = []
for _ in range(runs):
    start = time.perf_counter_ns()
    result = html.unescape(text)
    times.append((time.perf_counter_ns() - start) / 1e6)
print(f"{statistics.median(times):.3f} {len(result)}")
