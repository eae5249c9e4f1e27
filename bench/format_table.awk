# Renders the benchmarks' tab-separated lines as one table: a heading per section, and per
# figure scopegate's value beside the value it is measured against, with their ratio.
#   section <TAB> title
#   figure <TAB> what <TAB> unit <TAB> value <TAB> beside what <TAB> beside value <TAB> note
BEGIN {
    FS = "\t"
    row = "%-38s %12s   %-46s %12s %7s  %s\n"
    printf row, "figure", "scopegate", "beside", "", "ratio", "note"
}

function shown(value, unit) {
    if (unit == "s") {
        if (value < 1e-6) {
            return sprintf("%.2f ns", value * 1e9)
        }
        return value < 1e-3 ? sprintf("%.2f us", value * 1e6) : sprintf("%.2f ms", value * 1e3)
    }
    if (unit == "B") {
        return sprintf("%.2f MB", value / 1e6)
    }
    if (unit == "Hz") {
        return sprintf("%.2f MHz", value / 1e6)
    }
    if (unit == "Ir") {
        return value < 1e5 ? sprintf("%.2f k", value / 1e3) : sprintf("%.3f M", value / 1e6)
    }
    return sprintf("%d", value)
}

$1 == "section" {
    printf "\n%s\n", $2
}

$1 == "figure" {
    ratio = "-"
    if ($3 != "allocs" && $6 > 0) {
        ratio = sprintf("%.2f", $4 / $6)
    }
    printf row, $2, shown($4, $3), $5, shown($6, $3), ratio, $7
}
