@rem Stands in for the solver on Windows, like the script vsolve beside it.
@>vsolve.log echo %*
@>>vsolve.log echo VORAN_DIR=%VORAN_DIR%
@>>vsolve.log echo NO_EXIT_WAIT=%NO_EXIT_WAIT%
@if defined VSOLVE_STATUS exit /b %VSOLVE_STATUS%
@exit /b 0
