@echo off
rem VORAN calculation, run by GiD after it has written the data file %1.dat
rem from voran.bas:  %1 = job name, %2 = the project folder (job.gid, where
rem GiD starts this script), %3 = this problem type's folder.
rem GiD shows the output file as the run's output and, when the error file is
rem there and not empty after the run, its text as the run's error.
rem OutputFile: %1.log
rem ErrorFile: %1.err
if exist "%1.err" del "%1.err"

rem Boundary elements are solved by QEL, whose settings prepconv takes from
rem default.qel in the project folder: the problem type's, unless the project
rem has its own.
if exist default.qel goto convert
find "ELEM_BEM" "%1.dat" > nul
if errorlevel 1 goto convert
copy "%3\default.qel" default.qel > nul

:convert
rem Convert; on failure its messages are the error GiD shows, and the solver
rem does not run.
"%3\prepconv.exe" "%1" > "%1.log" 2>&1
if errorlevel 1 goto failed

rem Solve: runsolver writes %1.err itself when the solver cannot be started
rem or fails.
"%3\runsolver.exe" "%1" >> "%1.log" 2>&1
if errorlevel 1 goto solverfailed
goto end

:failed
copy "%1.log" "%1.err" > nul
echo prepconv could not convert %1.dat; nothing was solved.>> "%1.err"
goto end

:solverfailed
if not exist "%1.err" echo runsolver %1 failed.>> "%1.err"

:end
