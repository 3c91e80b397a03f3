#!/usr/bin/env python3
"""The twelve withdrawal rules of examples/constraint_rules.vsk applied by
vesk and by vislcg3 (Debian's cg3) to the same readings of the same corpus,
side by side in one run: the CPU time of each run (the median of RUNS, the
two programs taken in turn), and the work of the rules alone (the run less
one that only reads the same input: bench/vislcg3/load_only.vsk for vesk,
none.cg3 for vislcg3), in words per second.

    compare.py VESK DATA CORPUS WORK_DIR [RUNS]
"""
import os
import resource
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def cpu_of(command, stdin=None, stdout=subprocess.DEVNULL):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(command, stdin=stdin, stdout=stdout, stderr=subprocess.DEVNULL, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def main():
    vesk, data, corpus, work = sys.argv[1:5]
    runs = int(sys.argv[5]) if len(sys.argv) > 5 else 3
    os.makedirs(work, exist_ok=True)
    results = os.path.join(work, 'cohorts.conllu')
    cohorts = os.path.join(work, 'cohorts.cg')
    out = os.path.join(work, 'out') + '/'
    load_only = os.path.join(HERE, 'load_only.vsk')
    rules = os.path.join(ROOT, 'examples', 'constraint_rules.vsk')
    # The cohorts: every reading vesk gives each word of the corpus.
    if not os.path.exists(cohorts):
        subprocess.run([vesk, 'run', load_only, '--text', corpus, '--data', data, '--out', out,
                        '--results', results], stdout=subprocess.DEVNULL, check=True)
        with open(results, 'rb') as src, open(cohorts, 'wb') as dst:
            subprocess.run([sys.executable, os.path.join(HERE, 'cohorts.py')], stdin=src, stdout=dst, check=True)
    words = sum(1 for line in open(cohorts, encoding='utf-8') if line.startswith('"<') and line != '"<¶>"\n')

    def vesk_run(script):
        return cpu_of([vesk, 'run', script, '--text', corpus, '--data', data, '--out', out])

    def cg3_run(grammar):
        with open(cohorts, 'rb') as src:
            return cpu_of(['vislcg3', '--single-run', '-g', os.path.join(HERE, grammar)], stdin=src)

    figures = {name: [] for name in ('vesk rules', 'vesk load', 'cg3 rules', 'cg3 load')}
    for _ in range(runs):
        figures['vesk rules'].append(vesk_run(rules))
        figures['cg3 rules'].append(cg3_run('rules.cg3'))
        figures['vesk load'].append(vesk_run(load_only))
        figures['cg3 load'].append(cg3_run('none.cg3'))
    median = {name: statistics.median(values) for name, values in figures.items()}
    print(f'{words} words of {os.path.getsize(corpus) / 1e6:.1f} MB, median of {runs} runs, CPU seconds')
    for name in figures:
        print(f'  {name:11} {median[name]:7.2f} s  ({words / median[name] / 1e6:.2f} M words/s)')
    work_vesk = max(median['vesk rules'] - median['vesk load'], 1e-9)
    work_cg3 = max(median['cg3 rules'] - median['cg3 load'], 1e-9)
    print(f'  the rules alone: vesk {work_vesk:.2f} s ({words / work_vesk / 1e6:.2f} M words/s), '
          f'vislcg3 {work_cg3:.2f} s ({words / work_cg3 / 1e6:.2f} M words/s): vesk/vislcg3 {work_vesk / work_cg3:.2f}')


if __name__ == '__main__':
    main()
