# VORAN problem type: the VORAN menu, which runs the toolchain's programs in
# the project folder after a calculation.
#   Pattern frequencies   tvrgraph -i project -l
#   TVR                   tvrgraph -i project -t 0
#   Beam pattern          tvrgraph -i project -f FREQ (FREQ picked from the list)
#   Solver file as mesh   meshback -i project
#   Material lookup table shows material_lookup_table.txt
# The programs are taken from this problem type's folder, else from the PATH.
# The project folder is learnt from GiD's events (a model opened, a
# calculation started or ended).

namespace eval voran {
    variable dir ""        ;# this problem type's folder
    variable project ""    ;# the model's folder, job.gid
}

proc InitGIDProject { dir } {
    set ::voran::dir $dir
    voran::create_menu
}

proc EndGIDProject {} {
    if { [info commands GiDMenu::Delete] ne "" } {
        catch { GiDMenu::Delete "VORAN" PREPOST }
    }
}

# filename: the model without its .gid
proc AfterReadGIDProject { filename } {
    set ::voran::project "$filename.gid"
}

proc BeforeRunCalculation { batfilename basename dir problemtypedir gidexe args } {
    set ::voran::project $dir
    return ""
}

proc AfterRunCalculation { basename dir problemtypedir where error errorfilename } {
    set ::voran::project $dir
    return ""
}

proc voran::create_menu {} {
    if { [GidUtils::IsTkDisabled] } { return }
    GiDMenu::Create "VORAN" PREPOST
    set i 0
    foreach {label command} {
        "Pattern frequencies" voran::frequencies
        "TVR" voran::tvr
        "Beam pattern..." voran::beam
        "Solver file as mesh" voran::mesh
        "Material lookup table" voran::lookup_table
    } {
        GiDMenu::InsertOption "VORAN" [list $label] $i PREPOST $command "" ""
        incr i
    }
    GiDMenu::UpdateMenus
}

# Full name of one of the toolchain's programs.
proc voran::program { name } {
    variable dir
    set exe $name
    if { $::tcl_platform(platform) eq "windows" } { append exe .exe }
    set path [file join $dir $exe]
    if { $dir ne "" && [file exists $path] } { return $path }
    return $exe
}

# Runs a program in the project folder; returns its standard output, or
# reports its messages and returns an error.
proc voran::run { name args } {
    variable project
    if { $project eq "" || ![file isdirectory $project] } {
        voran::message "Save the model and run the calculation first: there is no project folder yet."
        return -code error "no project folder"
    }
    set here [pwd]
    cd $project
    set failed [catch { exec [voran::program $name] {*}$args 2>@1 } output]
    cd $here
    if { $failed } {
        voran::message "$name [join $args] failed:\n$output"
        return -code error $output
    }
    return $output
}

proc voran::message { text } {
    tk_messageBox -title "VORAN" -message $text -type ok
}

proc voran::frequency_list {} {
    return [regexp -all -inline {\S+} [voran::run tvrgraph -i project -l]]
}

proc voran::frequencies {} {
    if { [catch { voran::frequency_list } list] } { return }
    voran::message "Frequencies of project/project.pat (Hz):\n[join $list {, }]"
}

proc voran::tvr {} {
    if { [catch { voran::run tvrgraph -i project -t 0 }] } { return }
    voran::message "TVR on the axis written to project.tvr.grf (GiD graph) and project.tvr.csv."
}

proc voran::beam {} {
    if { [catch { voran::frequency_list } list] } { return }
    if { ![llength $list] } {
        voran::message "project/project.pat holds no frequency."
        return
    }
    set f [voran::choose_frequency $list]
    if { $f eq "" } { return }
    voran::beam_at $f
}

proc voran::beam_at { frequency } {
    if { [catch { voran::run tvrgraph -i project -f $frequency }] } { return }
    voran::message "Beam pattern at $frequency Hz written to project.beam.grf (GiD graph) and project.beam.csv."
}

# A dialog listing the frequencies; returns the one picked, or "" when cancelled.
proc voran::choose_frequency { list } {
    set w .voran_frequency
    catch { destroy $w }
    toplevel $w
    wm title $w "VORAN: beam pattern"
    label $w.l -text "Frequency (Hz):"
    listbox $w.list -height 12 -exportselection 0
    foreach f $list { $w.list insert end $f }
    $w.list selection set 0
    set ::voran::chosen ""
    button $w.ok -text "Draw" -command [list voran::choose_done $w 1]
    button $w.cancel -text "Cancel" -command [list voran::choose_done $w 0]
    pack $w.l $w.list -fill x
    pack $w.ok $w.cancel -side left -expand 1
    bind $w.list <Double-1> [list voran::choose_done $w 1]
    tkwait window $w
    return $::voran::chosen
}

proc voran::choose_done { w ok } {
    if { $ok } {
        set i [$w.list curselection]
        if { $i ne "" } { set ::voran::chosen [$w.list get $i] }
    }
    destroy $w
}

proc voran::mesh {} {
    if { [catch { voran::run meshback -i project }] } { return }
    voran::message "project.flavia.msh written: open it in post-processing (Files > Open)."
}

proc voran::lookup_table {} {
    variable project
    set file [file join $project material_lookup_table.txt]
    if { ![file exists $file] } {
        voran::message "No material lookup table yet: run the calculation first."
        return
    }
    set f [open $file r]
    set text [read $f]
    close $f
    voran::show_text "VORAN: material lookup table" $text
}

proc voran::show_text { title text } {
    set w .voran_text
    catch { destroy $w }
    toplevel $w
    wm title $w $title
    text $w.t -width 100 -height 30 -font TkFixedFont -yscrollcommand [list $w.s set]
    scrollbar $w.s -command [list $w.t yview]
    $w.t insert end $text
    $w.t configure -state disabled
    pack $w.s -side right -fill y
    pack $w.t -side left -fill both -expand 1
}
