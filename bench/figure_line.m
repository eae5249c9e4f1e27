% Prints one figure of scopegate beside the figure it is measured against, as the tab-separated
% line that run_bench.sh renders; the table adds their ratio.
function figure_line(what, unit, value, beside_what, beside_value, note)
  printf('figure\t%s\t%s\t%.9g\t%s\t%.9g\t%s\n', what, unit, value, beside_what, beside_value, ...
         note);
end
