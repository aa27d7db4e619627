// y = ax³ + bx² + cx + d
Polynomial {
    objectName: "formula-poly3"
    terms: [{coefficient: "a", power: 3}, {coefficient: "b", power: 2}, {coefficient: "c", power: 1},
            {coefficient: "d", power: 0}]
    image: "poly3.svg"
}
