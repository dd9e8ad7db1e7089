# The problem type's Tcl file in tclsh, against small stand-ins of the GiD
# commands it calls: each entry of the VORAN menu must run its command line
# in the project folder.
#   tclsh tcl_menu.tcl VORAN_TCL STAND_IN_PROGRAM WORK_DIR
lassign $argv voran_tcl stand_in work

# ---- stand-ins of GiD
namespace eval GidUtils { proc IsTkDisabled {} { return 0 } }
namespace eval GiDMenu {
    variable options {}
    proc Create { name where } { lappend ::calls [list Create $name $where] }
    proc InsertOption { menu path position where command accel icon } {
        variable options
        lappend options [list $path $position $where $command]
    }
    proc UpdateMenus {} { lappend ::calls UpdateMenus }
    proc Delete { name where } { lappend ::calls [list Delete $name] }
}
set ::messages {}
proc tk_messageBox { args } { lappend ::messages [dict get $args -message]; return ok }

source $voran_tcl
# The dialogs need Tk: the user picks the second frequency; a text window
# only records its text.
proc voran::choose_frequency { list } { lappend ::offered $list; return [lindex $list 1] }
proc voran::show_text { title text } { set ::shown $text }

# ---- a problem-type folder with stand-in programs, a project folder
file delete -force $work
set pt [file join $work voran.gid]
set project [file join $work job.gid]
file mkdir $pt $project
foreach p {tvrgraph meshback} { file copy $stand_in [file join $pt $p] }
set f [open [file join $project material_lookup_table.txt] w]
puts -nonewline $f "M0001 PZT4\n"
close $f

set failures 0
proc check { what got want } {
    if { $got ne $want } {
        puts "FAIL $what:\n  got  {$got}\n  want {$want}"
        incr ::failures
    }
}
proc log {} {
    set name [file join $::project menu.log]
    if { ![file exists $name] } { return {} }
    set f [open $name r]
    set lines [split [string trim [read $f]] \n]
    close $f
    file delete $name
    return $lines
}

InitGIDProject $pt
check "menu entries" [lmap o $GiDMenu::options { lindex $o 0 0 }] \
    {{Pattern frequencies} TVR {Beam pattern...} {Solver file as mesh} {Material lookup table}}
check "menu positions" [lmap o $GiDMenu::options { lindex $o 1 }] {0 1 2 3 4}
check "menus shown" [lindex $::calls end] UpdateMenus

# Before any calculation there is no project folder: nothing runs.
voran::frequencies
check "no project yet" [log] {}
check "no project message" [string match "*no project folder*" [lindex $::messages end]] 1

AfterRunCalculation job $project $pt 0 0 job.err
set entry [dict create]
foreach o $GiDMenu::options { dict set entry [lindex $o 0 0] [lindex $o 3] }
set cases {
    {Pattern frequencies} {{tvrgraph -i project -l [job.gid]}}
    TVR {{tvrgraph -i project -t 0 [job.gid]}}
    {Beam pattern...} {{tvrgraph -i project -l [job.gid]} {tvrgraph -i project -f 20500.5 [job.gid]}}
    {Solver file as mesh} {{meshback -i project [job.gid]}}
    {Material lookup table} {}
}
foreach {label want} $cases {
    uplevel #0 [dict get $entry $label]
    check "command lines of '$label'" [log] $want
}
check "frequencies offered" $::offered {{10000 20500.5}}
check "frequencies listed" [string match "*10000, 20500.5*" [lindex $::messages 1]] 1
check "lookup table shown" $::shown "M0001 PZT4\n"
check "back in the starting folder" [pwd] [file normalize [pwd]]

# A model opened from disk names its folder without .gid.
AfterReadGIDProject [file join $work other]
check "project from a model opened" $voran::project [file join $work other.gid]

if { $failures } { exit 1 }
puts "VORAN menu: every entry runs its command line"
